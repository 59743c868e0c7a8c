-- grix's read handler: functions, objects, variables and namespaced names,
-- with the forced types, and grix.set.
-- expect: Executing grix/_read.lua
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
-- expect: namespaced method: error @grix/_read.lua:18 ts index: can't call a namespaced function from lua
check("invalid namespaced names", function() local r = grix["::x"] return r end)
-- expect: invalid namespaced names: error @grix/_read.lua:20 ts index: invalid name '::x'
check("nothing after ::", function() local r = grix["Ns::"] return r end)
-- expect: nothing after ::: error @grix/_read.lua:22 ts index: invalid name 'Ns::'
check("key of another type", function() local r = grix[true] return r end)
-- expect: key of another type: error @grix/_read.lua:24 ts index: index must be a string or number
check("raw members never reach TS", function() return type(grix.echo), type(grix.type) end)
-- expect: raw members never reach TS: "function" "function"
grix.set("fromLua", {1, 2, 3})
grix.set("Ns::fromLua", true)
check("set", function() return grix.call("eval", "return $fromLua;"), grix.call("eval", "return $ns::fromlua;") end)
-- expect: set: "1 2 3" "1"
check("set a function", function() grix.set("x", print) end)
-- expect: set a function: error @grix/_read.lua:32 grix.set: argument #2: a function cannot be passed to TS
