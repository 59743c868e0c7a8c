// grix.schedule from Lua: ids, arguments in order, cancel, the errors; the
// schedules fire as simAdvance moves the sim's clock.
// library: Vesk-Unsafe
// banner:
// expect: Executing grix/schedules.cs.
luaexec("grix/_fixture.lua");
// expect: Executing grix/_fixture.lua
luaexec("grix/_schedules.lua");
simAdvance(10);
// expect: second ran    3    1    nil    c
// expect: record gone inside: true
simAdvance(100);
// expect: third ran
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
