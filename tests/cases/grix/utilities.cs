// grix's utilities from Lua: eval, exec, the conversions and tests of
// objects and functions; print and talk on the console.
// library: Vesk-Unsafe
// banner:
// expect: Executing grix/utilities.cs.
function twice(%x) { return %x * 2; }
function Ns::method() { return "method"; }
luaexec("grix/_fixture.lua");
// expect: Executing grix/_fixture.lua
luaexec("grix/_utilities.lua");
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
