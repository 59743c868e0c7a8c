// A refused push of a nested TS -> Lua call: it happens inside the call's
// protected preparation, fails that call with the two lines, and leaves the
// allocator guard's reserve alone; the next call works.
// library: Vesk-Test
// banner:
// expect: Executing faults/reserve.cs.
_vesk_luacall("_vesk_test_dofile", "faults/_reserve.lua");
function tsFresh() { return _vesk_luacall("tostring", "never seen " @ "before"); }
function tsKnown() { return _vesk_luacall("tostring", "known"); }
echo(_vesk_luacall("spendAndRefuse"));
// expect-x: \x03Lua error: not enough memory
// expect-x: \x03  (call: tostring)
// expect: [] [known]
echo("after: " @ _vesk_luacall("tostring", "known"));
// expect: after: known
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
