// A host function the binding cannot find (row 9) stops start-up after the
// binding's own message; unload follows at once and the sim goes on.
// library: Vesk
// args: --break-signature 9
// stderr: refused to attach
// expect: Vesk: Loading
// expect: OrvelGrixHooks | Cannot find function tsf_GrixDictionary__addVariable!
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
// expect: Executing lifecycle/broken_binding.cs.
echo("still running, " @ isFunction("_vesk_luacall"));
// expect: still running, 0
