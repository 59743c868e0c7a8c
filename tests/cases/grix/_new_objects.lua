-- Objects and datablocks made from Lua, with declarations and values that
-- try to leave their place in the generated TS.
-- expect: Executing grix/_new_objects.lua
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
    -- expect: decl "a b c": error @grix/_new_objects.lua:20 grix.new/datablock: invalid decl 'a b c'
    -- expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
    -- expect: decl "a:b": error @grix/_new_objects.lua:20 grix.new/datablock: invalid decl 'a:b'
    -- expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
    -- expect: decl "a b:c:d": error @grix/_new_objects.lua:20 grix.new/datablock: invalid decl 'a b:c:d'
    -- expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
    -- expect: decl "a  b": error @grix/_new_objects.lua:20 grix.new/datablock: invalid decl 'a  b'
    -- expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
    -- expect: decl " a": error @grix/_new_objects.lua:20 grix.new/datablock: invalid decl ' a'
    -- expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
    -- expect: decl "a ": error @grix/_new_objects.lua:20 grix.new/datablock: invalid decl 'a '
    -- expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
    -- expect: decl "a b:": error @grix/_new_objects.lua:20 grix.new/datablock: invalid decl 'a b:'
    -- expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
    -- expect: decl "a-b": error @grix/_new_objects.lua:20 grix.new/datablock: invalid decl 'a-b'
    -- expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
    -- expect: decl "a b;c": error @grix/_new_objects.lua:20 grix.new/datablock: invalid decl 'a b;c'
    -- expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
    -- expect: decl 7: error @grix/_new_objects.lua:20 grix.new/datablock: invalid decl '7'
    -- expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
    -- expect: decl "a 000": error @grix/_new_objects.lua:20 grix.new/datablock: invalid decl 'a 000'
    -- expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
    -- expect: decl "a 1e5:b": error @grix/_new_objects.lua:20 grix.new/datablock: invalid decl 'a 1e5:b'
    -- expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
end
check("property list element", function() grix.new("ScriptObject", {"x"}) end)
-- expect: property list element: error @grix/_new_objects.lua:46 grix.new/datablock: invalid property name '1'
check("property name that breaks out", function() grix.new("ScriptObject", {["a=1;b"] = 1}) end)
-- expect: property name that breaks out: error @grix/_new_objects.lua:48 grix.new/datablock: invalid property name 'a=1;b'
check("properties not a table", function() grix.new("ScriptObject") end)
-- expect: properties not a table: error @grix/_new_objects.lua:50 grix.new/datablock: properties must be a table, got nil
check("class TS cannot make", function() grix.new("NoSuchClass", {}) end)
-- expect: eval (1): Unable to instantiate non-object class NoSuchClass.
-- expect: class TS cannot make: error @grix/_new_objects.lua:52 grix.new/datablock: failed to create object
-- Values that hold everything that could end a TS literal arrive unchanged.
local nasty = "q\"uote \\back\\\" };echo(\"BROKEN\");//\n\r\t\1\127 \\x41 \\c0 end"
local made = grix.new("ScriptObject", {text = nasty, other = "\"};$broken = 1;//"})
check("values arrive unchanged", function() return made:getFieldValue("text") == nasty, #made.text == #nasty,
    made.other, grix.call("eval", "return $broken;") end)
-- expect: values arrive unchanged: true true "\"};$broken = 1;//" ""
