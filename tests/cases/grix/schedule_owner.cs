// The owner of a schedule decides which add-on's unload cancels it: the
// nearest Lua file on the stack, else the TS script running ($Con::File),
// else none (the console's stay).
// library: Vesk-Unsafe
// banner:
// expect: Executing grix/schedule_owner.cs.
luaexec("grix/_schedule_owner.lua");
%file = $Con::File;
$Con::File = "add-ons/Own_Ts/server.cs";
luaeval("grix.schedule(1000000, function() end)");
$Con::File = "Add-Ons/Own_Ts";
luaeval("grix.schedule(1000000, function() end)");
$Con::File = %file;
luaeval("grix.unload('Own_Lua') grix.unload('own_ts')");
// expect: Unloading add-on Own_Lua
// expect:   removed: schedule 1, schedule 2, schedule 3
// expect: Unloading add-on own_ts
// expect:   removed: schedule 5
luaeval("print(grix._scheduleTable[4] ~= nil, grix._scheduleTable[6] ~= nil)");
// expect: true    true
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
