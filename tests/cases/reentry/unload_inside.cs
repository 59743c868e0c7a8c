// simUnloadLibrary() from TS that Lua called: the unload is refused (closing
// the state or unmapping the library would pull them from under the running
// call), everything stays loaded and working; the host's next load finds the
// library loaded, and an unload outside Lua ends it. Linux only: a DLL
// cannot keep itself mapped from inside its detach, so there the unload goes
// ahead.
// library: Vesk-Test
// platform: linux
// library-path: Vesk-Test
// banner:
// expect: Executing reentry/unload_inside.cs.
_vesk_luacall("_vesk_test_dofile", "reentry/_reentry.lua");
echo(_vesk_luacall("unloadInside"));
// expect: Vesk: Unloading
// expect:   Vesk: not unloaded: called from inside a Lua call
// expect: back in Lua, active 1
echo("after it: " @ _vesk_luacall("tostring", 42) SPC $_vesk_active);
// expect: after it: 42 1
%r = simLoadLibrary($CaseLib["Vesk-Test"]);
// expect: Vesk: Loading
// expect:   Vesk: still loaded (an unload inside a Lua call was refused)
echo("load again: " @ %r SPC _vesk_luacall("tostring", 42));
// expect: load again: 1 42
simUnloadLibrary();
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
echo("after the unload: [" @ _vesk_luacall("tostring", 42) @ "] " @ $_vesk_active);
// expect: after the unload: [] 0
