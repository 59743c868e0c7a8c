// Finalisers that run inside the bridge's own steps (the unsafe deliverable
// lets Lua set them on userdata; one that raises is the ctest
// case/faults/finaliser-raise, whose lines differ by runtime): one that calls
// TS and Lua again while a number result becomes text, one that does so while
// a call's arguments are pushed, one that makes the host drop a result before it is pushed,
// one that deletes the object of a method call while an argument becomes
// text. Each gives a defined result and the host goes on.
// library: Vesk-Test
// expect: Vesk: Loading
// expect:   Executed vesk-env.lua
// expect:   Executed vesk-env.cs
// expect:   Executed libts.lua
// expect:   Executed libts-support.cs
// expect:   Executed libgrix.lua
// expect:   Executed libgrix-types.lua
// expect:   Executed libgrix-support.cs
// expect:   Executed loadaddons.cs
// expect:   Vesk: Done Loading
// expect: Executing faults/finalisers.cs.
_vesk_luacall("_vesk_test_dofile", "faults/_finalisers.lua");
function inner() { $inner = _vesk_luacall("innerLua"); }
function noise(%i) { return "noise " @ %i; }
function long() { %s = ""; for (%i = 0; %i < 3000; %i++) %s = %s @ "l"; return %s; }
echo("next call: " @ _vesk_luacall("tostring", "fine"));
// expect: next call: fine
echo("number result: " @ _vesk_luacall("numberResult"));
// expect: number result: 12.5
echo("inner call: " @ $inner);
// expect: inner call: inner 7
echo("long result: " @ _vesk_luacall("longResult"));
// expect: long result: 3000 lllll
$inner = "";
echo(_vesk_luacall("armNested"));
// expect: armed
$nestedPhase = 1;
echo("nested in the pushes: " @ getSubStr(_vesk_luacall("joined", "fresh " @ getRealTime(), "b"), 0, 6) SPC
     $inner SPC getSubStr(_vesk_luacall("joined", "x", "y"), 0, 3));
// expect: nested in the pushes: fresh  inner 7 x+y
new ScriptObject(Victim);
echo("method of a deleted object: " @ _vesk_luacall("methodOfDeleted"));
// expect: method of a deleted object: false Lua->TS call: Object not found
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
