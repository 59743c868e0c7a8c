-- The utilities (eval and exec, tobool, toobject, array, isObject,
-- isFunction) and console output (print, talk).
-- expect: Executing grix/_utilities.lua
check("eval and exec", function() return grix.eval("return \"4 5 6\";"), grix.eval("return 0;"),
    grix.exec("grix/_exec_me.cs") end)
-- expect: Executing grix/_exec_me.cs.
-- expect: eval and exec: v(4 5 6) 0 1
check("tobool", function() return grix.tobool(nil), grix.tobool(false), grix.tobool(0), grix.tobool(""),
    grix.tobool("0"), grix.tobool({}) end)
-- expect: tobool: false false false true true true
check("toobject", function() return grix.toobject(grix.MainMenuGui), grix.toobject(1004), grix.toobject("nope") end)
-- expect: toobject: torque:GuiControl:1004(MainMenuGui) torque:GuiControl:1004(MainMenuGui) nil
check("toobject of a table", function() grix.toobject({}) end)
-- expect: toobject of a table: error @grix/_utilities.lua:13 grix.toobject: id must be a ts object, number, or string
check("array", function() return grix.array("a", 1, 2), grix.array("b"), grix.array("c", "x") end)
-- expect: array: "a1_2" "b" "cx"
check("array of a table", function() grix.array("a", {}) end)
-- expect: array of a table: error @grix/_utilities.lua:17 grix.array: argument #2: expected string or number, got table
check("isObject", function() return grix.isObject(grix.MainMenuGui), grix.isObject(1004), grix.isObject("MainMenuGui"),
    grix.isObject("none") end)
-- expect: isObject: true true true false
check("isObject of nil", function() grix.isObject(nil) end)
-- expect: isObject of nil: error @grix/_utilities.lua:22 grix.isObject: argument #1: expected torque object, number, or string
check("isFunction", function() return grix.isFunction("twice"), grix.isFunction("Ns", "method"),
    grix.isFunction("Ns", "twice"), grix.isFunction("nope") end)
-- expect: isFunction: true true false false
check("isFunction bad 1", function() grix.isFunction(1) end)
-- expect: isFunction bad 1: error @grix/_utilities.lua:27 grix.isFunction: argument #1: expected string
check("isFunction bad 2", function() grix.isFunction("Ns", 2) end)
-- expect: isFunction bad 2: error @grix/_utilities.lua:29 grix.isFunction: argument #2: expected string

print(1, "a")
-- expect: 1    a
print({x = 1})
-- expect: {
-- expect:   x = 1,
-- expect: }
print(nil, 2, vector({1, 2}), grix.MainMenuGui)
-- expect: nil    2    { 1, 2 }    torque:GuiControl:1004(MainMenuGui)
print()
-- expect:
grix.talk("said", 3)
-- expect: said    3
-- expect: [talk] said    3
