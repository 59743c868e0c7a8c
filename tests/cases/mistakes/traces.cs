// The traces of an add-on's failures: a grix function that refuses its
// arguments is blamed at the add-on's line, the library's own frames are
// left out, a deep stack shows its first and last frames with "..."
// between, and a handler reached from another one reports its own frames.
// library: Vesk-Unsafe
// banner:
// expect: Executing mistakes/traces.cs.
function gate(%a) { echo("gate " @ %a); }
luaexec("mistakes/_traces.lua");
// expect: Executing mistakes/_traces.lua
// The check raises at level 2: the trace starts at the line that called it.
serverCmdLater(0);
// expect-x: \x03Lua error: grix.schedule: argument #1: expected a delay in milliseconds, got nil
// expect: mistakes/_traces.lua:3: in function 'later'
// expect: mistakes/_traces.lua:6: in function 'nil'
// expect-x: \x03  (command serverCmdLater, mistakes/_traces.lua:5)
// From TS: the native handler's frame, then the add-on's.
luacall("measure");
// expect-x: \x03Lua error: grix.strLen: argument #1: a table cannot be passed to TS (only vectors, boxes and objects can)
// expect: [C]: in function 'nil'
// expect: mistakes/_traces.lua:9: in function 'nil'
// expect-x: \x03  (call: measure)
// Twelve frames of the add-on, "...", the last ten.
luacall("dig");
// expect-x: \x03Lua error: at the bottom
// expect: [C]: in function 'nil'
// expect: [C]: in function 'error'
// expect: mistakes/_traces.lua:15: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: ...
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:23: in function 'nil'
// expect-x: \x03  (call: dig)
serverCmdDown(0);
// expect-x: \x03Lua error: at the bottom
// expect: [C]: in function 'error'
// expect: mistakes/_traces.lua:15: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: ...
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:17: in function 'down'
// expect: mistakes/_traces.lua:20: in function 'nil'
// expect-x: \x03  (command serverCmdDown, mistakes/_traces.lua:19)
serverCmdOpen(0);
// expect-x: \x03Lua error: the gate is shut
// expect: [C]: in function 'error'
// expect: mistakes/_traces.lua:28: in function 'nil'
// expect-x: \x03  (hook Gate gate before, mistakes/_traces.lua:27)
// expect: gate 1
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
