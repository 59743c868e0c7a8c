// The run-away guard: a call from the game into Lua that runs past its
// budget ($Pref::Server::LuaCallBudget, in ms) is stopped with a Lua error
// naming the budget, wherever it loops (a command, an add-on's own pcall
// loop, a luacall, a schedule, a file being loaded), and the game goes on:
// the next calls work.
// library: Vesk-Unsafe
// banner:
// expect: Executing mistakes/runaway.cs.
$Pref::Server::LuaCallBudget = 200;
luaexec("mistakes/_spin.lua");
// expect: Executing mistakes/_spin.lua
serverCmdSpin(0);
// expect-x: \x03Lua error: stopped: the call from the game ran longer than its budget of 200 ms ($Pref::Server::LuaCallBudget, 0 for no limit)
// expect: mistakes/_spin.lua:4: in function 'nil'
// expect-x: \x03  (command serverCmdSpin, mistakes/_spin.lua:2)
echo("after the command");
// expect: after the command
// Stopped again within the minute: counted, not reported again.
serverCmdSpin(0);
echo("after the second stop");
// expect: after the second stop
serverCmdSpinCaught(0);
// expect-x: \x03Lua error: stopped: the call from the game ran longer than its budget of 200 ms ($Pref::Server::LuaCallBudget, 0 for no limit)
// expect: mistakes/_spin.lua:7: in function 'nil'
// expect-x: \x03  (command serverCmdSpinCaught, mistakes/_spin.lua:6)
echo("after the caught loop");
// expect: after the caught loop
luacall("spin_plain");
// expect-x: \x03Lua error: stopped: the call from the game ran longer than its budget of 200 ms ($Pref::Server::LuaCallBudget, 0 for no limit)
// expect: [C]: in function 'nil'
// expect: mistakes/_spin.lua:10: in function 'nil'
// expect-x: \x03  (call: spin_plain)
echo("after the luacall: " @ luaeval("return 1 + 1"));
// expect: after the luacall: 2
simAdvance(20);
// expect-x: \x03Lua error: stopped: the call from the game ran longer than its budget of 200 ms ($Pref::Server::LuaCallBudget, 0 for no limit)
// expect: [C]: in function 'nil'
// expect: mistakes/_spin.lua:14: in function 'callback'
// expect-x: \x03  (call: _vesk_schedule_callback)
echo("after the schedule");
// expect: after the schedule
luacall("spin_coroutine");
// expect-x: \x03Lua error: mistakes/_spin.lua:17: stopped: the call from the game ran longer than its budget of 200 ms ($Pref::Server::LuaCallBudget, 0 for no limit)
// expect: [C]: in function 'nil'
// expect: mistakes/_spin.lua:19: in function 'nil'
// expect-x: \x03  (call: spin_coroutine)
echo("after the coroutine");
// expect: after the coroutine
luaexec("mistakes/_spin_load.lua");
// expect-x: \x03Lua error: stopped: the call from the game ran longer than its budget of 200 ms ($Pref::Server::LuaCallBudget, 0 for no limit)
// expect: [C]: in function 'nil'
// expect: mistakes/_spin_load.lua:4: in function 'chunk'
// expect-x: \x03  (call: _vesk_exec)
echo("after the load: " @ luaeval("return 2 + 2"));
// expect: after the load: 4
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
