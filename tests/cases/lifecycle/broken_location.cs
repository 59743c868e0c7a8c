// A host global the binding cannot find (row 17, the id dictionary) stops
// start-up after rows 1 to 14 and the locations before it were found: its
// message, then the unload at once; the sim goes on without the library.
// library: Vesk
// args: --break-signature 17
// stderr: refused to attach
// expect: Vesk: Loading
// expect: OrvelGrixHooks | Cannot find tsf_gIdDictionaryLoc!
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
// expect: Executing lifecycle/broken_location.cs.
echo("still running, " @ isFunction("_vesk_luacall"));
// expect: still running, 0
