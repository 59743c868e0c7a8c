// The allocator guard's reserve: a refused push spends it and fails the call;
// the next call makes it again before it pushes anything, and if that is
// refused too, fails at once with the same lines; the one after works.
// library: Vesk-Test
// banner:
// expect: Executing faults/reserve.cs.
// expect-x: \x03Lua error: not enough memory
// expect-x: \x03  (call: tostring)
// expect-x: \x03Lua error: not enough memory
// expect-x: \x03  (call: tostring)
// expect: [] []
// expect: after: known
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
_vesk_luacall("_vesk_test_dofile", "faults/_reserve.lua");
function tsFresh() { return _vesk_luacall("tostring", "never seen " @ "before"); }
function tsKnown() { return _vesk_luacall("tostring", "known"); }
echo(_vesk_luacall("spendAndRefuse"));
echo("after: " @ _vesk_luacall("tostring", "known"));
