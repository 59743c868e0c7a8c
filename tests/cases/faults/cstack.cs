// C boundaries nested until they are refused: the gsub recursion inside 20
// nested coroutines, and each kind of boundary on itself. Every one ends in
// a Lua error (the library's "C stack overflow", or a limit of the runtime),
// and the host goes on. With the game's stack (--main-thread): the main
// thread's 1 MiB in the Windows build, the stack limit on Linux.
// library: Vesk-Test
// args: --main-thread
// expect: Vesk: Loading
// expect:   Executed vesk-env.lua
// expect:   Executed vesk-env.cs
// expect:   Executed libts.lua
// expect:   Executed libts-support.cs
// expect:   Executed libgrix.lua
// expect:   Executed libgrix-types.lua
// expect:   Executed libgrix-support.cs
// expect:   Executed loadaddons.cs
// expect:   Vesk: Done Loading
// expect: Executing faults/cstack.cs.
_vesk_luacall("_vesk_test_dofile", "faults/_cstack.lua");
function luaBack() { return _vesk_luacall("luaBack"); }
_vesk_luacall("runNested");
// expect: gsub in 20 coroutines: refused
_vesk_luacall("runAll");
// expect: gsub: refused
// expect: sort: refused
// expect: format: refused
// expect: tostring: refused
// expect: pcall: refused
// expect: resume: refused
// expect: wrap: refused
// expect: load: refused
// expect: index: refused
echo("host alive");
// expect: host alive
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
