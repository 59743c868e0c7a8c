// Errors of command and hook handlers are printed with their trace and the
// handler's name and file; the game goes on (the hooked function still runs,
// the command returns nothing). A handler that fails on every call is
// reported once, then once a minute of game time with the count.
// library: Vesk-Unsafe
// banner:
// expect: Executing mistakes/handlers.cs.
function door(%a) { echo("door " @ %a); return "opened"; }
luaexec("mistakes/_handlers.lua");
// expect: Executing mistakes/_handlers.lua
echo("command gives [" @ serverCmdFails(0, "x") @ "]");
// expect-x: \x03Lua error: attempt to index local 't' (a nil value)
// expect: mistakes/_handlers.lua:4: in function 'nil'
// expect-x: \x03  (command serverCmdFails, mistakes/_handlers.lua:2)
// expect: command gives []
door(1);
// expect-x: \x03Lua error: the hook fails on 1
// expect: [C]: in function 'error'
// expect: mistakes/_handlers.lua:7: in function 'nil'
// expect-x: \x03  (hook Failing door before, mistakes/_handlers.lua:6)
// expect: door 1
door(2);
// expect: door 2
serverCmdFails(0, "y");
simAdvance(30000);
door(3);
// expect: door 3
simAdvance(31000);
door(4);
// expect-x: \x03Lua error: the hook fails on 4 (and 2 more failures of this handler since its last report)
// expect-x: \x03  (hook Failing door before, mistakes/_handlers.lua:6)
// expect: door 4
door(5);
// expect: door 5
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
