// grix's read handler from Lua: functions, objects, variables, namespaced
// names and forced types; grix.set writes TS globals.
// library: Vesk-Unsafe
// banner:
// expect: Executing grix/read.cs.
$vec = "1 2 3";
$zero = "0";
$Ns::var = "ns var";
$Ns::deep::x = "two parts";
function twice(%x) { return %x * 2; }
function isTrue(%x) { return %x; }
function Ns::method() { return "method"; }
luaexec("grix/_fixture.lua");
// expect: Executing grix/_fixture.lua
luaexec("grix/_read.lua");
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
