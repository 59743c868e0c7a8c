// Recursive walks with next loops visit each table once inside the library,
// with LuaJIT's compiler on as the library leaves it (on PUC Lua, which has
// no compiler, the checks just hold). $Vesk::LuaRuntime is the runtime's own
// name and version.
// library: Vesk-Unsafe
// banner:
// expect: Executing env/jit_walk.cs.
luaexec("env/_jit_walk.lua");
// expect: Executing env/_jit_walk.lua
// expect: ok: 0 of 14 depths walked wrong
echo("compiler on: " @ luaeval("return tostring(jit == nil or jit.status())"));
// expect: compiler on: true
echo("runtime named: " @ ($Vesk::LuaRuntime !$= "" && $Vesk::LuaRuntime $= luaeval("return jit and jit.version or _VERSION")));
// expect: runtime named: 1
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
