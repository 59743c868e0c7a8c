// The proxy paths that add-ons run on every game event stay compiled with
// LuaJIT's compiler on, as the library runs it: loops of grix[id], of a
// field read and of a method call through a proxy abort no trace (a closure
// made, a loop gone round or a return through varargs in their metamethods
// would), and grix[id] becomes a loop of its own. On PUC Lua, which has no
// compiler, the checks just hold.
// library: Vesk-Unsafe
// banner:
// expect: Executing grix/jit_paths.cs.
new ScriptObject(JitObj) { hp = "7"; };
function ScriptObject::twice(%this, %a) { return %a * 2; }
luaexec("grix/_jit_paths.lua");
// expect: Executing grix/_jit_paths.lua
// expect: grix[id]: true, aborted 0, a loop of its own true
// expect: grix[id] after misses: true, aborted 0, a loop of its own true
// expect: field read: 7, aborted 0
// expect: method call: 4000, aborted 0
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
