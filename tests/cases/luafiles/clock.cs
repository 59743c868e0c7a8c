// os.time and os.clock in the safe deliverable follow the sim's clock.
// library: Vesk
// banner:
// expect: Executing luafiles/clock.cs.
luaeval("function print(s) _vesk_ts.echo(s) end");
luaexec("Add-Ons/Vesk_LuaFiles/check.lua");
// expect: Executing Add-Ons/Vesk_LuaFiles/check.lua
function t(%code) { luacall("t", %code); }
simAdvance(2500);
t("return os.time(), os.clock(), os.time({year = 2000})");
// expect: ok 2 2.5 2
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
