-- Conversions both ways, forced types and grix.type.
local lib = grix._lib
local valToTs, valFromTs = lib.valToTs, lib.valFromTs

local function to(v) local r = valToTs(v) return r end
for _, c in ipairs({
    {"true", true}, {"false", false}, {"nil", nil}, {"number", 2.5}, {"string", "a b"},
    {"list 1 2 3", {1, 2, 3}}, {"list 1 2", {1, 2}}, {"vector", vector({4, 5, 6})},
    {"box", {{1, 2, 3}, {-4, 5.5, 6}}}, {"box of vectors", {vector({1, 2}), vector({3, 4, 5})}},
    {"proxy", grix.MainMenuGui},
    {"empty table", {}}, {"four numbers", {1, 2, 3, 4}}, {"list with a string", {1, "2"}},
    {"list with a hole", {1, nil, 3}}, {"function", print}, {"coroutine", coroutine.create(print)},
}) do
    check("to " .. c[1], to, c[2])
end
-- The raising function is two calls away from the code that converts.
check("level", function() local function conv(x) local r = valToTs(x) return r end local r = conv({}) return r end)

local function from(text, name) local r = valFromTs(text, name) return r end
for _, c in ipairs({
    "", "0", "1", "-2.5", "1e5", " 7 ", "1 2 3", "-1 .5 2e3", "1 2", "1 2 3 4", "1 2 3 4 5 6",
    "1  2 3", "1 2 3 ", "a b c", "1..2 3 4", ". . .", "1 2 3 4 5 x", "1e 2 3",
    "1-2 3 4", "+1 2 3", "1e+ 2 3",
}) do
    check("from " .. show(c), from, c)
end
-- Scaled, since C libraries write exponents with two or three digits.
check("signed exponents", function() local v, b = from("0 1e-05 -2.5e+15"), from("1 2 3 4 5 -6e-07")
    return v[1], v[2] * 1e5, v[3] / 1e15, b[1][3], b[2][3] * 1e7 end)
check("from a number", function() local r = valFromTs(5) return r end)

-- Forced types, looked up in any case, decide also for the empty text.
grix.type("ShapeBase::getMountedImage", "object")
grix.type("isThing", "bool")
for _, c in ipairs({
    {"0", "isthing"}, {"", "ISTHING"}, {"0.0", "isThing"}, {"false", "isThing"}, {" ", "isThing"},
    {"MainMenuGui", "shapebase::GETMOUNTEDIMAGE"}, {"", "ShapeBase::getMountedImage"},
    {"999999", "ShapeBase::getMountedImage"}, {"0", "otherName"},
}) do
    check("forced " .. c[2] .. " " .. show(c[1]), from, c[1], c[2])
end
print("stored: " .. show(grix._forceType["isthing"]) .. " " .. show(grix._forceType["shapebase::getmountedimage"]))
grix._forceType["weird"] = "number"
check("stored value of another kind", function() local r = valFromTs("1", "weird") return r end)
grix._forceType["weird"] = nil

check("type number for a bad name too", function() grix.type("a.b.c", "number") end)
check("type name with two points", function() grix.type("a.b.c", "object") end)
check("type of a table name", function() grix.type(true, nil) end)
for _, name in ipairs({"f", "Ns.field", "Ns::f", "f:2", "Ns::f:13", "f:", "::f", "Ns:::f", "a b", "f:x", "Ns.f:1"}) do
    check("name " .. name, function() return lib.isValidFuncNameNsArgn(name), lib.isValidFuncNameNs(name),
        lib.isValidFuncName(name) end)
end
grix.type("isThing", nil)
grix.type("neverSet", nil)
print("removed: " .. show(grix._forceType["isthing"]) .. " " .. show(grix._forceType["neverset"]))

-- Argument lists: a nil inside is passed as "", nils at the end are not passed.
check("arglistToTs", function() return lib.arglistToTs({1, nil, true, nil}) end)
check("arglistToTs with n", function() return lib.arglistToTs({n = 3, "a"}) end)
check("call with a nil inside", function() return grix.call("strLen", "abc", nil),
    grix.call("getSubStr", "abcdef", nil, 2) end)
check("arglistFromTs", function()
    grix.type("AIPlayer::setAimObject:2", "object")
    return lib.arglistFromTs("AIPlayer::setAimObject", {"5", "MainMenuGui", "", "1 2 3"})
end)
check("tsBool", function() return lib.tsBool(""), lib.tsBool("0"), lib.tsBool("0.0"), lib.tsBool("false"),
    lib.tsBool(" ") end)
check("isTsVector", function() return lib.isTsVector({1}), lib.isTsVector({1, 2}), lib.isTsVector(vector({1, 2, 3, 4})),
    lib.isTsVector("1 2 3"), lib.isTsVector({"1", "2"}) end)
