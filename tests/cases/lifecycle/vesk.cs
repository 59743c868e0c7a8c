// Vesk: the whole load sequence, the flag it sets last, an unload in the
// middle of the run, a direct call of _vesk_luacall once the library is gone
// (it reaches a TS stand-in, not unloaded code), and a second load, which
// gives the native entry back.
// library: Vesk
// library-path: Vesk
// banner:
// expect: Executing lifecycle/vesk.cs.
echo("active " @ $_vesk_active @ ", " @ _vesk_luacall("tostring", "native"));
// expect: active 1, native
simUnloadLibrary();
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
echo("active " @ $_vesk_active @ ", [" @ _vesk_luacall("tostring", "gone") @ "] " @ isFunction("_vesk_luacall"));
// expect: active 0, [] 1
echo("load " @ simLoadLibrary($CaseLib["Vesk"]));
// banner:
// expect: load 1
echo("active " @ $_vesk_active @ ", " @ _vesk_luacall("tostring", "back"));
// expect: active 1, back
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
