// The public TS functions: what each passes to Lua and gets back, console
// evaluation, and that all five do nothing while $_vesk_active is not set
// and after unload.
// library: Vesk
// banner:
// expect: Executing env/api.cs.
// expect: Executing Add-Ons/Vesk_LuaFiles/check.lua
// expect: 16 string:,string:,string:,string:,string:,string:,string:,string:,string:,string:,string:,string:,string:,string:,string:,string:
// expect: 16 string:5,string:x y,string:,string:,string:,string:,string:,string:,string:,string:,string:,string:,string:,string:,string:,string:
// expect: 5 string [] []
// expect: [2] [] 3
// expect-x: \x03Lua error: attempt to call local 'chunk' (a nil value)
// expect: [C]: in function 'chunk'
// expect: [string "input"]:453: in function 'nil'
// expect-x: \x03  (call: _vesk_eval)
// expect: []
// expect: -- console lines
// expect: 3 x
// expect: as typed
// expect: wrapped
// expect:
// expect: console:1: '<name>' expected near '='
// expect: 4
// expect: -- gated by the flag
// expect: []
// expect: []
// expect: 4
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
// expect: []
// library-path: Vesk
luaeval("function print(s) _vesk_ts.echo(s) end");
luaexec("Add-Ons/Vesk_LuaFiles/check.lua");
luaeval("function args(...) local t = {} for i = 1, select([[#]], ...) do t[i] = type((select(i, ...))) .. [[:]] .. (select(i, ...)) end return select([[#]], ...) .. [[ ]] .. table.concat(t, [[,]]) end");
echo(luacall("args"));
echo(luacall("args", 5, "x y"));
luaset("fromTs", 5);
echo(luaget("fromTs") @ " " @ luaeval("return type(fromTs)") @ " [" @ luaget("args") @ "] [" @ luaget("nothing") @ "]");
echo("[" @ luaeval("return 2") @ "] [" @ luaeval("assigned = 3") @ "] " @ luaget("assigned"));
echo("[" @ luaeval("return (") @ "]");
echo("-- console lines");
luacall("_vesk_smarteval", "1 + 2, [[x]]");
luacall("_vesk_smarteval", "smart = 4");
luacall("_vesk_smarteval", "print([[as typed]])");
luacall("_vesk_smarteval", " print([[wrapped]])");
luacall("_vesk_smarteval", "local = 1");
echo(luaget("smart"));
echo("-- gated by the flag");
$_vesk_active = 0;
echo("[" @ luacall("args") @ luaexec("Add-Ons/Vesk_LuaFiles/main.lua") @ luaeval("return 1") @ luaget("smart") @ "]");
luaset("smart", 5);
$_vesk_active = "";
echo("[" @ luaeval("return 1") @ "]");
$_vesk_active = 1;
echo(luaget("smart"));
simUnloadLibrary();
echo("[" @ luacall("args") @ luaexec("Add-Ons/Vesk_LuaFiles/main.lua") @ luaeval("return 1") @ luaget("smart") @ luaset("smart", 6) @ "]");
