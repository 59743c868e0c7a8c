-- Conversions both ways, forced types and grix.type.
-- expect: Executing grix/_convert.lua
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
    -- expect: to true: "1"
    -- expect: to false: "0"
    -- expect: to nil: ""
    -- expect: to number: "2.5"
    -- expect: to string: "a b"
    -- expect: to list 1 2 3: "1 2 3"
    -- expect: to list 1 2: "1 2"
    -- expect: to vector: "4 5 6"
    -- expect: to box: "1 2 3 -4 5.5 6"
    -- expect: to box of vectors: "1 2 3 4 5"
    -- expect: to proxy: "1004"
    -- expect: to empty table: error @- valToTs: could not convert table
    -- expect: to four numbers: error @- valToTs: could not convert table
    -- expect: to list with a string: error @- valToTs: could not convert table
    -- expect: to list with a hole: error @- valToTs: could not convert table
    -- expect: to function: error @- valToTs: could not convert function
    -- expect: to coroutine: error @- valToTs: could not convert thread
end
-- The raising function is two calls away from the code that converts.
check("level", function() local function conv(x) local r = valToTs(x) return r end local r = conv({}) return r end)
-- expect: level: error @grix/_convert.lua:35 valToTs: could not convert table

local function from(text, name) local r = valFromTs(text, name) return r end
for _, c in ipairs({
    "", "0", "1", "-2.5", "1e5", " 7 ", "1 2 3", "-1 .5 2e3", "1 2", "1 2 3 4", "1 2 3 4 5 6",
    "1  2 3", "1 2 3 ", "a b c", "1..2 3 4", ". . .", "1 2 3 4 5 x", "1e 2 3",
    "1-2 3 4", "+1 2 3", "1e+ 2 3",
}) do
    check("from " .. show(c), from, c)
    -- expect: from "": nil
    -- expect: from "0": 0
    -- expect: from "1": 1
    -- expect: from "-2.5": -2.5
    -- expect: from "1e5": 100000
    -- expect: from " 7 ": 7
    -- expect: from "1 2 3": v(1 2 3)
    -- expect: from "-1 .5 2e3": v(-1 0.5 2000)
    -- expect: from "1 2": "1 2"
    -- expect: from "1 2 3 4": "1 2 3 4"
    -- expect: from "1 2 3 4 5 6": {v(1 2 3), v(4 5 6)}
    -- expect: from "1  2 3": "1  2 3"
    -- expect: from "1 2 3 ": "1 2 3 "
    -- expect: from "a b c": "a b c"
    -- expect: from "1..2 3 4": "1..2 3 4"
    -- expect: from ". . .": ". . ."
    -- expect: from "1 2 3 4 5 x": "1 2 3 4 5 x"
    -- expect: from "1e 2 3": "1e 2 3"
    -- expect: from "1-2 3 4": "1-2 3 4"
    -- expect: from "+1 2 3": "+1 2 3"
    -- expect: from "1e+ 2 3": "1e+ 2 3"
end
-- Scaled, since C libraries write exponents with two or three digits.
check("signed exponents", function() local v, b = from("0 1e-05 -2.5e+15"), from("1 2 3 4 5 -6e-07")
    return v[1], v[2] * 1e5, v[3] / 1e15, b[1][3], b[2][3] * 1e7 end)
-- expect: signed exponents: 0 1 -2.5 3 -6
check("from a number", function() local r = valFromTs(5) return r end)
-- expect: from a number: error @- valFromTs: expected string, got number

-- Forced types, looked up in any case, decide also for the empty text.
grix.type("ShapeBase::getMountedImage", "object")
grix.type("isThing", "bool")
for _, c in ipairs({
    {"0", "isthing"}, {"", "ISTHING"}, {"0.0", "isThing"}, {"false", "isThing"}, {" ", "isThing"},
    {"MainMenuGui", "shapebase::GETMOUNTEDIMAGE"}, {"", "ShapeBase::getMountedImage"},
    {"999999", "ShapeBase::getMountedImage"}, {"0", "otherName"},
}) do
    check("forced " .. c[2] .. " " .. show(c[1]), from, c[1], c[2])
    -- expect: forced isthing "0": false
    -- expect: forced ISTHING "": false
    -- expect: forced isThing "0.0": true
    -- expect: forced isThing "false": true
    -- expect: forced isThing " ": true
    -- expect: forced shapebase::GETMOUNTEDIMAGE "MainMenuGui": torque:GuiControl:1004(MainMenuGui)
    -- expect: forced ShapeBase::getMountedImage "": nil
    -- expect: forced ShapeBase::getMountedImage "999999": nil
    -- expect: forced otherName "0": 0
end
print("stored: " .. show(grix._forceType["isthing"]) .. " " .. show(grix._forceType["shapebase::getmountedimage"]))
-- expect: stored: "boolean" "object"
grix._forceType["weird"] = "number"
check("stored value of another kind", function() local r = valFromTs("1", "weird") return r end)
-- expect: stored value of another kind: error @- valFromTs: invalid force type number
grix._forceType["weird"] = nil

check("type number for a bad name too", function() grix.type("a.b.c", "number") end)
-- expect: type number for a bad name too: error @grix/_convert.lua:100 grix.type: can only set type to 'bool' or 'object' or nil
check("type name with two points", function() grix.type("a.b.c", "object") end)
-- expect: type name with two points: error @grix/_convert.lua:102 grix.type: invalid function or variable name 'a.b.c'
check("type of a table name", function() grix.type(true, nil) end)
-- expect: type of a table name: error @grix/_convert.lua:104 grix.type: invalid function or variable name 'true'
for _, name in ipairs({"f", "Ns.field", "Ns::f", "f:2", "Ns::f:13", "f:", "::f", "Ns:::f", "a b", "f:x", "Ns.f:1"}) do
    check("name " .. name, function() return lib.isValidFuncNameNsArgn(name), lib.isValidFuncNameNs(name),
        lib.isValidFuncName(name) end)
    -- expect: name f: true true true
    -- expect: name Ns.field: true false false
    -- expect: name Ns::f: true true false
    -- expect: name f:2: true false false
    -- expect: name Ns::f:13: true false false
    -- expect: name f:: false false false
    -- expect: name ::f: false false false
    -- expect: name Ns:::f: false false false
    -- expect: name a b: false false false
    -- expect: name f:x: false false false
    -- expect: name Ns.f:1: false false false
end
grix.type("isThing", nil)
grix.type("neverSet", nil)
print("removed: " .. show(grix._forceType["isthing"]) .. " " .. show(grix._forceType["neverset"]))
-- expect: removed: nil nil

-- Argument lists: a nil inside is passed as "", nils at the end are not passed.
check("arglistToTs", function() return lib.arglistToTs({1, nil, true, nil}) end)
-- expect: arglistToTs: {"1", "", "1"} 3
check("arglistToTs with n", function() return lib.arglistToTs({n = 3, "a"}) end)
-- expect: arglistToTs with n: {"a", "", ""} 3
check("call with a nil inside", function() return grix.call("strLen", "abc", nil),
    grix.call("getSubStr", "abcdef", nil, 2) end)
-- expect: call with a nil inside: "3" "ab"
check("arglistFromTs", function()
    grix.type("AIPlayer::setAimObject:2", "object")
    return lib.arglistFromTs("AIPlayer::setAimObject", {"5", "MainMenuGui", "", "1 2 3"})
end)
-- expect: arglistFromTs: {5, torque:GuiControl:1004(MainMenuGui), nil, v(1 2 3)}
check("tsBool", function() return lib.tsBool(""), lib.tsBool("0"), lib.tsBool("0.0"), lib.tsBool("false"),
    lib.tsBool(" ") end)
-- expect: tsBool: false false true true true
check("isTsVector", function() return lib.isTsVector({1}), lib.isTsVector({1, 2}), lib.isTsVector(vector({1, 2, 3, 4})),
    lib.isTsVector("1 2 3"), lib.isTsVector({"1", "2"}) end)
-- expect: isTsVector: false true false false false
