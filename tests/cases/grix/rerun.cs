// The library script run a second time (from the source tree) keeps its
// state: forced types, class tables, proxies with their data, schedules,
// commands and hooks go on working.
// library: Vesk-Unsafe
// banner:
// expect: Executing grix/rerun.cs.
function hooked() { echo("hooked ran"); }
new ScriptObject(Keeper);
luaexec("grix/_rerun.lua");
simAdvance(10);
// expect: schedule from the first run
serverCmdAgain(Keeper, 5);
// expect: command from the first run    Keeper    5
hooked();
// expect: hook from the first run
// expect: hooked ran
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
