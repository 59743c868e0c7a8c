// Values to and from TS: every kind of Lua value, the forms a TS answer can
// take, forced types in any case, grix.type's checks, argument lists.
// library: Vesk-Unsafe
// banner:
// expect: Executing grix/convert.cs.
// expect: Executing grix/_fixture.lua
// expect: Executing grix/_convert.lua
// expect: to true: "1"
// expect: to false: "0"
// expect: to nil: ""
// expect: to number: "2.5"
// expect: to string: "a b"
// expect: to list 1 2 3: "1 2 3"
// expect: to list 1 2: "1 2"
// expect: to vector: "4 5 6"
// expect: to box: "1 2 3 -4 5.5 6"
// expect: to box of vectors: "1 2 3 4 5"
// expect: to proxy: "1004"
// expect: to empty table: error @- valToTs: could not convert table
// expect: to four numbers: error @- valToTs: could not convert table
// expect: to list with a string: error @- valToTs: could not convert table
// expect: to list with a hole: error @- valToTs: could not convert table
// expect: to function: error @- valToTs: could not convert function
// expect: to coroutine: error @- valToTs: could not convert thread
// expect: level: error @grix/_convert.lua:17 valToTs: could not convert table
// expect: from "": nil
// expect: from "0": 0
// expect: from "1": 1
// expect: from "-2.5": -2.5
// expect: from "1e5": 100000
// expect: from " 7 ": 7
// expect: from "1 2 3": v(1 2 3)
// expect: from "-1 .5 2e3": v(-1 0.5 2000)
// expect: from "1 2": "1 2"
// expect: from "1 2 3 4": "1 2 3 4"
// expect: from "1 2 3 4 5 6": {v(1 2 3), v(4 5 6)}
// expect: from "1  2 3": "1  2 3"
// expect: from "1 2 3 ": "1 2 3 "
// expect: from "a b c": "a b c"
// expect: from "1..2 3 4": "1..2 3 4"
// expect: from ". . .": ". . ."
// expect: from "1 2 3 4 5 x": "1 2 3 4 5 x"
// expect: from "1e 2 3": "1e 2 3"
// expect: from "1-2 3 4": "1-2 3 4"
// expect: from "+1 2 3": "+1 2 3"
// expect: from "1e+ 2 3": "1e+ 2 3"
// expect: signed exponents: 0 1 -2.5 3 -6
// expect: from a number: error @- valFromTs: expected string, got number
// expect: forced isthing "0": false
// expect: forced ISTHING "": false
// expect: forced isThing "0.0": true
// expect: forced isThing "false": true
// expect: forced isThing " ": true
// expect: forced shapebase::GETMOUNTEDIMAGE "MainMenuGui": torque:GuiControl:1004(MainMenuGui)
// expect: forced ShapeBase::getMountedImage "": nil
// expect: forced ShapeBase::getMountedImage "999999": nil
// expect: forced otherName "0": 0
// expect: stored: "boolean" "object"
// expect: stored value of another kind: error @- valFromTs: invalid force type number
// expect: type number for a bad name too: error @grix/_convert.lua:47 grix.type: can only set type to 'bool' or 'object' or nil
// expect: type name with two points: error @grix/_convert.lua:48 grix.type: invalid function or variable name 'a.b.c'
// expect: type of a table name: error @grix/_convert.lua:49 grix.type: invalid function or variable name 'true'
// expect: name f: true true true
// expect: name Ns.field: true false false
// expect: name Ns::f: true true false
// expect: name f:2: true false false
// expect: name Ns::f:13: true false false
// expect: name f:: false false false
// expect: name ::f: false false false
// expect: name Ns:::f: false false false
// expect: name a b: false false false
// expect: name f:x: false false false
// expect: name Ns.f:1: false false false
// expect: removed: nil nil
// expect: arglistToTs: {"1", "", "1"} 3
// expect: arglistToTs with n: {"a", "", ""} 3
// expect: call with a nil inside: "3" "ab"
// expect: arglistFromTs: {5, torque:GuiControl:1004(MainMenuGui), nil, v(1 2 3)}
// expect: tsBool: false false true true true
// expect: isTsVector: false true false false false
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
luaexec("grix/_fixture.lua");
luaexec("grix/_convert.lua");
