// grix's read handler (functions, objects, variables, namespaced names), the
// utilities, console output, and objects and datablocks made from Lua, with
// declarations and values that try to leave their place in the generated TS.
// library: Vesk-Unsafe
// banner:
// expect: Executing grix/global.cs.
// expect: Executing grix/_fixture.lua
// expect: Executing grix/_global.lua
// expect: function: 42 3
// expect: function with a forced result: false true
// expect: raw answer of call: "4" "0"
// expect: object and variable: torque:GuiControl:1004(MainMenuGui) v(1 2 3) 0 nil
// expect: forced variable: false
// expect: namespaced variables: "ns var" "two parts" nil
// expect: namespaced method: error @grix/_global.lua:9 ts index: can't call a namespaced function from lua
// expect: invalid namespaced names: error @grix/_global.lua:10 ts index: invalid name '::x'
// expect: nothing after ::: error @grix/_global.lua:11 ts index: invalid name 'Ns::'
// expect: key of another type: error @grix/_global.lua:12 ts index: index must be a string or number
// expect: raw members never reach TS: "function" "function"
// expect: set: "1 2 3" "1"
// expect: set a function: error @grix/_global.lua:17 grix.set: argument #2: a function cannot be passed to TS
// expect: Executing grix/_exec_me.cs.
// expect: eval and exec: v(4 5 6) 0 1
// expect: tobool: false false false true true true
// expect: toobject: torque:GuiControl:1004(MainMenuGui) torque:GuiControl:1004(MainMenuGui) nil
// expect: toobject of a table: error @grix/_global.lua:23 grix.toobject: id must be a ts object, number, or string
// expect: array: "a1_2" "b" "cx"
// expect: array of a table: error @grix/_global.lua:25 grix.array: argument #2: expected string or number, got table
// expect: isObject: true true true false
// expect: isObject of nil: error @grix/_global.lua:28 grix.isObject: argument #1: expected torque object, number, or string
// expect: isFunction: true true false false
// expect: isFunction bad 1: error @grix/_global.lua:31 grix.isFunction: argument #1: expected string
// expect: isFunction bad 2: error @grix/_global.lua:32 grix.isFunction: argument #2: expected string
// expect: 1    a
// expect: {
// expect:   x = 1,
// expect: }
// expect: nil    2    { 1, 2 }    torque:GuiControl:1004(MainMenuGui)
// expect:
// expect: said    3
// expect: [talk] said    3
// expect: new: 1 "ScriptObject" ""
// expect: named, and copied from a parent: "Made" "from parent" "" 2 "from parent"
// expect: copy of copied: "c"
// expect: datablock: "Dagger" 3 "1"
// expect: decl "a b c": error @grix/_global.lua:53 grix.new/datablock: invalid decl 'a b c'
// expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
// expect: decl "a:b": error @grix/_global.lua:53 grix.new/datablock: invalid decl 'a:b'
// expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
// expect: decl "a b:c:d": error @grix/_global.lua:53 grix.new/datablock: invalid decl 'a b:c:d'
// expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
// expect: decl "a  b": error @grix/_global.lua:53 grix.new/datablock: invalid decl 'a  b'
// expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
// expect: decl " a": error @grix/_global.lua:53 grix.new/datablock: invalid decl ' a'
// expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
// expect: decl "a ": error @grix/_global.lua:53 grix.new/datablock: invalid decl 'a '
// expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
// expect: decl "a b:": error @grix/_global.lua:53 grix.new/datablock: invalid decl 'a b:'
// expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
// expect: decl "a-b": error @grix/_global.lua:53 grix.new/datablock: invalid decl 'a-b'
// expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
// expect: decl "a b;c": error @grix/_global.lua:53 grix.new/datablock: invalid decl 'a b;c'
// expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
// expect: decl 7: error @grix/_global.lua:53 grix.new/datablock: invalid decl '7'
// expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
// expect: decl "a 000": error @grix/_global.lua:53 grix.new/datablock: invalid decl 'a 000'
// expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
// expect: decl "a 1e5:b": error @grix/_global.lua:53 grix.new/datablock: invalid decl 'a 1e5:b'
// expect: must be of the format: 'className', 'className name', 'className :inherit', or 'className name:inherit'
// expect: property list element: error @grix/_global.lua:55 grix.new/datablock: invalid property name '1'
// expect: property name that breaks out: error @grix/_global.lua:56 grix.new/datablock: invalid property name 'a=1;b'
// expect: properties not a table: error @grix/_global.lua:57 grix.new/datablock: properties must be a table, got nil
// expect: eval (1): Unable to instantiate non-object class NoSuchClass.
// expect: class TS cannot make: error @grix/_global.lua:58 grix.new/datablock: failed to create object
// expect: values arrive unchanged: true true "\"};$broken = 1;//" ""
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
$vec = "1 2 3";
$zero = "0";
$Ns::var = "ns var";
$Ns::deep::x = "two parts";
function twice(%x) { return %x * 2; }
function isTrue(%x) { return %x; }
function Ns::method() { return "method"; }
luaexec("grix/_fixture.lua");
luaexec("grix/_global.lua");
