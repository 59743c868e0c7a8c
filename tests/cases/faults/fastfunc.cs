// A refused allocation inside the fast path of a runtime function (string
// ops, tostring of a number) is a Lua error at every stack position, and the
// host goes on.
// library: Vesk-Test
// banner:
// expect: Executing faults/fastfunc.cs.
_vesk_luacall("_vesk_test_dofile", "faults/_fastfunc.lua");
echo(_vesk_luacall("refuseFastPaths"));
// expect: 28 of 28 refused
echo("after: " @ _vesk_luacall("tostring", "fine"));
// expect: after: fine
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
