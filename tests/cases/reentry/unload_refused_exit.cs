// An unload refused inside a Lua call leaves the library loaded; the sim
// keeps it, so the unload at exit still runs. Linux only, as
// reentry/unload_inside.cs.
// library: Vesk-Test
// platform: linux
// library-path: Vesk-Test
// banner:
// expect: Executing reentry/unload_refused_exit.cs.
_vesk_luacall("_vesk_test_dofile", "reentry/_reentry.lua");
echo(_vesk_luacall("unloadInside"));
// expect: Vesk: Unloading
// expect:   Vesk: not unloaded: called from inside a Lua call
// expect: back in Lua, active 1
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
