// The called global is read as Lua reads it: through an __index of the
// globals table, whose errors (raised outside the call's protected call)
// are printed like a failed call, and the host goes on.
// library: Vesk-Test
// banner:
// expect: Executing faults/globals_metatable.cs.
_vesk_luacall("_vesk_test_dofile", "faults/_globals.lua");
echo("[" @ _vesk_luacall("viaIndex", "it") @ "]");
// expect: [found it]
echo("[" @ _vesk_luacall("big") @ "]");
// expect: [100000]
echo("[" @ _vesk_luacall("raises") @ "]");
// expect-x: \x03Lua error: index raised for raises
// expect-x: \x03  (call: raises)
// expect: []
echo("[" @ _vesk_luacall("nosuch") @ "]");
// expect-x: \x03Lua error: formatted: attempt to call a nil value
// expect-x: \x03  (call: nosuch)
// expect: []
echo("[" @ _vesk_luacall("falseGlobal") @ "]");
// expect-x: \x03Lua error: formatted: attempt to call a boolean value
// expect-x: \x03  (call: falseGlobal)
// expect: []
echo("[" @ _vesk_luacall("tostring", "ok") @ "]");
// expect: [ok]
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
