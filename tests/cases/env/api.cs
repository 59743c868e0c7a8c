// The public TS functions: what each passes to Lua and gets back, console
// evaluation, and that all five do nothing while $_vesk_active is not set
// and after unload.
// library: Vesk
// banner:
// expect: Executing env/api.cs.
// library-path: Vesk
luaeval("function print(s) _vesk_ts.echo(s) end");
luaexec("Add-Ons/Vesk_LuaFiles/check.lua");
// expect: Executing Add-Ons/Vesk_LuaFiles/check.lua
luaeval("function args(...) local t = {} for i = 1, select([[#]], ...) do t[i] = type((select(i, ...))) .. [[:]] .. (select(i, ...)) end return select([[#]], ...) .. [[ ]] .. table.concat(t, [[,]]) end");
echo(luacall("args"));
// expect: 16 string:,string:,string:,string:,string:,string:,string:,string:,string:,string:,string:,string:,string:,string:,string:,string:
echo(luacall("args", 5, "x y"));
// expect: 16 string:5,string:x y,string:,string:,string:,string:,string:,string:,string:,string:,string:,string:,string:,string:,string:,string:
luaset("fromTs", 5);
echo(luaget("fromTs") @ " " @ luaeval("return type(fromTs)") @ " [" @ luaget("args") @ "] [" @ luaget("nothing") @ "]");
// expect: 5 string [] []
echo("[" @ luaeval("return 2") @ "] [" @ luaeval("assigned = 3") @ "] " @ luaget("assigned"));
// expect: [2] [] 3
echo("[" @ luaeval("return (") @ "]");
// expect-x: \x03Lua error: attempt to call local 'chunk' (a nil value)
// expect: [C]: in function 'chunk'
// expect-x: libts.lua:\d: in function 'nil'
// expect-x: \x03  (call: _vesk_eval)
// expect: []
echo("-- console lines");
// expect: -- console lines
luacall("_vesk_smarteval", "1 + 2, [[x]]");
// expect: 3 x
luacall("_vesk_smarteval", "smart = 4");
luacall("_vesk_smarteval", "print([[as typed]])");
// expect: as typed
luacall("_vesk_smarteval", " print([[wrapped]])");
// expect: wrapped
// expect:
luacall("_vesk_smarteval", "local = 1");
// expect: console:1: '<name>' expected near '='
echo(luaget("smart"));
// expect: 4
echo("-- gated by the flag");
// expect: -- gated by the flag
$_vesk_active = 0;
echo("[" @ luacall("args") @ luaexec("Add-Ons/Vesk_LuaFiles/main.lua") @ luaeval("return 1") @ luaget("smart") @ "]");
// expect: []
luaset("smart", 5);
$_vesk_active = "";
echo("[" @ luaeval("return 1") @ "]");
// expect: []
$_vesk_active = 1;
echo(luaget("smart"));
// expect: 4
simUnloadLibrary();
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
echo("[" @ luacall("args") @ luaexec("Add-Ons/Vesk_LuaFiles/main.lua") @ luaeval("return 1") @ luaget("smart") @ luaset("smart", 6) @ "]");
// expect: []
