check("function", function() local r = grix.twice(21) return r, grix.getWordCount("a b c") end)
grix.type("isTrue", "bool")
check("function with a forced result", function() return grix.isTrue(0), grix.isTrue("x") end)
check("raw answer of call", function() return grix.call("twice", 2), grix.call("isTrue", 0) end)
check("object and variable", function() return grix.MainMenuGui, grix.vec, grix.zero, grix.undefinedThing end)
grix.type("zero", "bool")
check("forced variable", function() local r = grix.zero return r end)
check("namespaced variables", function() return grix["Ns::var"], grix["Ns::deep::x"], grix["Ns::nothing"] end)
check("namespaced method", function() local r = grix["Ns::method"] return r end)
check("invalid namespaced names", function() local r = grix["::x"] return r end)
check("nothing after ::", function() local r = grix["Ns::"] return r end)
check("key of another type", function() local r = grix[true] return r end)
check("raw members never reach TS", function() return type(grix.echo), type(grix.type) end)
grix.set("fromLua", {1, 2, 3})
grix.set("Ns::fromLua", true)
check("set", function() return grix.call("eval", "return $fromLua;"), grix.call("eval", "return $ns::fromlua;") end)
check("set a function", function() grix.set("x", print) end)
check("eval and exec", function() return grix.eval("return \"4 5 6\";"), grix.eval("return 0;"),
    grix.exec("grix/_exec_me.cs") end)
check("tobool", function() return grix.tobool(nil), grix.tobool(false), grix.tobool(0), grix.tobool(""),
    grix.tobool("0"), grix.tobool({}) end)
check("toobject", function() return grix.toobject(grix.MainMenuGui), grix.toobject(1004), grix.toobject("nope") end)
check("toobject of a table", function() grix.toobject({}) end)
check("array", function() return grix.array("a", 1, 2), grix.array("b"), grix.array("c", "x") end)
check("array of a table", function() grix.array("a", {}) end)
check("isObject", function() return grix.isObject(grix.MainMenuGui), grix.isObject(1004), grix.isObject("MainMenuGui"),
    grix.isObject("none") end)
check("isObject of nil", function() grix.isObject(nil) end)
check("isFunction", function() return grix.isFunction("twice"), grix.isFunction("Ns", "method"),
    grix.isFunction("Ns", "twice"), grix.isFunction("nope") end)
check("isFunction bad 1", function() grix.isFunction(1) end)
check("isFunction bad 2", function() grix.isFunction("Ns", 2) end)

print(1, "a")
print({x = 1})
print(nil, 2, vector({1, 2}), grix.MainMenuGui)
print()
grix.talk("said", 3)

-- Objects and datablocks.
local o = grix.new("ScriptObject", {a = "1"})
check("new", function() return o.a, rawget(o, "_tsNamespace"), o:getName() end)
grix.call("eval", o:getId() .. ".copied = \"from parent\";")
local named = grix.new("ScriptObject Made:" .. o:getId(), {})
local copy = grix.new("ScriptObject :Made", {b = 2})
check("named, and copied from a parent", function() return named:getName(), named.copied, copy:getName(), copy.b,
    copy.copied end)
grix.call("eval", "Made.copied = \"c\";")
check("copy of copied", function() return grix.new("ScriptObject Copy2:Made", {}).copied end)
check("datablock", function() local d = grix.datablock("ItemData Dagger", {weight = 3})
    return d:getName(), d.weight, grix.call("eval", "return DataBlockGroup.isMember(Dagger);") end)
for _, decl in ipairs({"a b c", "a:b", "a b:c:d", "a  b", " a", "a ", "a b:", "a-b", "a b;c", 7, "a 000", "a 1e5:b"}) do
    check("decl " .. show(decl), function() grix.new(decl, {}) end)
end
check("property list element", function() grix.new("ScriptObject", {"x"}) end)
check("property name that breaks out", function() grix.new("ScriptObject", {["a=1;b"] = 1}) end)
check("properties not a table", function() grix.new("ScriptObject") end)
check("class TS cannot make", function() grix.new("NoSuchClass", {}) end)
-- Values that hold everything that could end a TS literal arrive unchanged.
local nasty = "q\"uote \\back\\\" };echo(\"BROKEN\");//\n\r\t\1\127 \\x41 \\c0 end"
local made = grix.new("ScriptObject", {text = nasty, other = "\"};$broken = 1;//"})
check("values arrive unchanged", function() return made:getFieldValue("text") == nasty, #made.text == #nasty,
    made.other, grix.call("eval", "return $broken;") end)
