// grix's read handler (functions, objects, variables, namespaced names), the
// utilities, console output, and objects and datablocks made from Lua, with
// declarations and values that try to leave their place in the generated TS.
// library: Vesk-Unsafe
// banner:
// expect: Executing grix/global.cs.
$vec = "1 2 3";
$zero = "0";
$Ns::var = "ns var";
$Ns::deep::x = "two parts";
function twice(%x) { return %x * 2; }
function isTrue(%x) { return %x; }
function Ns::method() { return "method"; }
luaexec("grix/_fixture.lua");
// expect: Executing grix/_fixture.lua
luaexec("grix/_global.lua");
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
