// Recursive walks with next loops visit each table once inside the library:
// its state runs LuaJIT with the compiler off, since the compiler walks such
// loops wrongly once it has blacklisted one (on PUC Lua the check just holds).
// library: Vesk-Unsafe
// banner:
// expect: Executing env/jit_walk.cs.
// expect: Executing env/_jit_walk.lua
// expect: ok: 0 of 14 depths walked wrong
// expect: compiler off: true
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
luaexec("env/_jit_walk.lua");
echo("compiler off: " @ luaeval("return tostring(jit == nil or not jit.status())"));
