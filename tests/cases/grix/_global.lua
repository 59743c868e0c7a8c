-- expect: Executing grix/_global.lua
check("function", function() local r = grix.twice(21) return r, grix.getWordCount("a b c") end)
-- expect: function: 42 3
grix.type("isTrue", "bool")
check("function with a forced result", function() return grix.isTrue(0), grix.isTrue("x") end)
-- expect: function with a forced result: false true
check("raw answer of call", function() return grix.call("twice", 2), grix.call("isTrue", 0) end)
-- expect: raw answer of call: "4" "0"
check("object and variable", function() return grix.MainMenuGui, grix.vec, grix.zero, grix.undefinedThing end)
-- expect: object and variable: torque:GuiControl:1004(MainMenuGui) v(1 2 3) 0 nil
grix.type("zero", "bool")
check("forced variable", function() local r = grix.zero return r end)
-- expect: forced variable: false
check("namespaced variables", function() return grix["Ns::var"], grix["Ns::deep::x"], grix["Ns::nothing"] end)
-- expect: namespaced variables: "ns var" "two parts" nil
check("namespaced method", function() local r = grix["Ns::method"] return r end)
-- expect: namespaced method: error @grix/_global.lua:16 ts index: can't call a namespaced function from lua
check("invalid namespaced names", function() local r = grix["::x"] return r end)
-- expect: invalid namespaced names: error @grix/_global.lua:18 ts index: invalid name '::x'
check("nothing after ::", function() local r = grix["Ns::"] return r end)
-- expect: nothing after ::: error @grix/_global.lua:20 ts index: invalid name 'Ns::'
check("key of another type", function() local r = grix[true] return r end)
-- expect: key of another type: error @grix/_global.lua:22 ts index: index must be a string or number
check("raw members never reach TS", function() return type(grix.echo), type(grix.type) end)
-- expect: raw members never reach TS: "function" "function"
grix.set("fromLua", {1, 2, 3})
grix.set("Ns::fromLua", true)
check("set", function() return grix.call("eval", "return $fromLua;"), grix.call("eval", "return $ns::fromlua;") end)
-- expect: set: "1 2 3" "1"
check("set a function", function() grix.set("x", print) end)
-- expect: set a function: error @grix/_global.lua:30 grix.set: argument #2: a function cannot be passed to TS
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
-- expect: toobject of a table: error @grix/_global.lua:41 grix.toobject: id must be a ts object, number, or string
check("array", function() return grix.array("a", 1, 2), grix.array("b"), grix.array("c", "x") end)
-- expect: array: "a1_2" "b" "cx"
check("array of a table", function() grix.array("a", {}) end)
-- expect: array of a table: error @grix/_global.lua:45 grix.array: argument #2: expected string or number, got table
check("isObject", function() return grix.isObject(grix.MainMenuGui), grix.isObject(1004), grix.isObject("MainMenuGui"),
    grix.isObject("none") end)
-- expect: isObject: true true true false
check("isObject of nil", function() grix.isObject(nil) end)
-- expect: isObject of nil: error @grix/_global.lua:50 grix.isObject: argument #1: expected torque object, number, or string
check("isFunction", function() return grix.isFunction("twice"), grix.isFunction("Ns", "method"),
    grix.isFunction("Ns", "twice"), grix.isFunction("nope") end)
-- expect: isFunction: true true false false
check("isFunction bad 1", function() grix.isFunction(1) end)
-- expect: isFunction bad 1: error @grix/_global.lua:55 grix.isFunction: argument #1: expected string
check("isFunction bad 2", function() grix.isFunction("Ns", 2) end)
-- expect: isFunction bad 2: error @grix/_global.lua:57 grix.isFunction: argument #2: expected string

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

-- Objects and datablocks.
local o = grix.new("ScriptObject", {a = "1"})
check("new", function() return o.a, rawget(o, "_tsNamespace"), o:getName() end)
-- expect: new: 1 "ScriptObject" ""
grix.call("eval", o:getId() .. ".copied = \"from parent\";")
local named = grix.new("ScriptObject Made:" .. o:getId(), {})
local copy = grix.new("ScriptObject :Made", {b = 2})
check("named, and copied from a parent", function() return named:getName(), named.copied, copy:getName(), copy.b,
    copy.copied end)
-- expect: named, and copied from a parent: "Made" "from parent" "" 2 "from parent"
grix.call("eval", "Made.copied = \"c\";")
check("copy of copied", function() return grix.new("ScriptObject Copy2:Made", {}).copied end)
-- expect: copy of copied: "c"
check("datablock", function() local d = grix.datablock("ItemData Dagger", {weight = 3})
    return d:getName(), d.weight, grix.call("eval", "return DataBlockGroup.isMember(Dagger);") end)
-- expect: datablock: "Dagger" 3 "1"
for _, decl in ipairs({"a b c", "a:b", "a b:c:d", "a  b", " a", "a ", "a b:", "a-b", "a b;c", 7, "a 000", "a 1e5:b"}) do
    check("decl " .. show(decl), function() grix.new(decl, {}) end)
    -- expect: decl "a b c": error @grix/_global.lua:91 grix.new/datablock: invalid decl 'a b c'
    -- expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
    -- expect: decl "a:b": error @grix/_global.lua:91 grix.new/datablock: invalid decl 'a:b'
    -- expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
    -- expect: decl "a b:c:d": error @grix/_global.lua:91 grix.new/datablock: invalid decl 'a b:c:d'
    -- expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
    -- expect: decl "a  b": error @grix/_global.lua:91 grix.new/datablock: invalid decl 'a  b'
    -- expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
    -- expect: decl " a": error @grix/_global.lua:91 grix.new/datablock: invalid decl ' a'
    -- expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
    -- expect: decl "a ": error @grix/_global.lua:91 grix.new/datablock: invalid decl 'a '
    -- expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
    -- expect: decl "a b:": error @grix/_global.lua:91 grix.new/datablock: invalid decl 'a b:'
    -- expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
    -- expect: decl "a-b": error @grix/_global.lua:91 grix.new/datablock: invalid decl 'a-b'
    -- expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
    -- expect: decl "a b;c": error @grix/_global.lua:91 grix.new/datablock: invalid decl 'a b;c'
    -- expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
    -- expect: decl 7: error @grix/_global.lua:91 grix.new/datablock: invalid decl '7'
    -- expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
    -- expect: decl "a 000": error @grix/_global.lua:91 grix.new/datablock: invalid decl 'a 000'
    -- expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
    -- expect: decl "a 1e5:b": error @grix/_global.lua:91 grix.new/datablock: invalid decl 'a 1e5:b'
    -- expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
end
check("property list element", function() grix.new("ScriptObject", {"x"}) end)
-- expect: property list element: error @grix/_global.lua:117 grix.new/datablock: invalid property name '1'
check("property name that breaks out", function() grix.new("ScriptObject", {["a=1;b"] = 1}) end)
-- expect: property name that breaks out: error @grix/_global.lua:119 grix.new/datablock: invalid property name 'a=1;b'
check("properties not a table", function() grix.new("ScriptObject") end)
-- expect: properties not a table: error @grix/_global.lua:121 grix.new/datablock: properties must be a table, got nil
check("class TS cannot make", function() grix.new("NoSuchClass", {}) end)
-- expect: eval (1): Unable to instantiate non-object class NoSuchClass.
-- expect: class TS cannot make: error @grix/_global.lua:123 grix.new/datablock: failed to create object
-- Values that hold everything that could end a TS literal arrive unchanged.
local nasty = "q\"uote \\back\\\" };echo(\"BROKEN\");//\n\r\t\1\127 \\x41 \\c0 end"
local made = grix.new("ScriptObject", {text = nasty, other = "\"};$broken = 1;//"})
check("values arrive unchanged", function() return made:getFieldValue("text") == nasty, #made.text == #nasty,
    made.other, grix.call("eval", "return $broken;") end)
-- expect: values arrive unchanged: true true "\"};$broken = 1;//" ""
