// Lua called from TS called from Lua, 199 levels deep (PUC Lua's limit, see
// _reentry.lua): with no level failing
// the chain holds all the way; with failing levels each error ends at its own
// level's protected call (printed there, innermost first), the TS frames
// between stay intact, and the levels above go on with an empty result.
// library: Vesk-Test
// banner:
// expect: Executing reentry/deep.cs.
_vesk_luacall("_vesk_test_dofile", "reentry/_reentry.lua");
function tsLevel(%n, %every, %rest) {
    %mine = "tslevel" @ %n;
    %r = _vesk_luacall("level", %n, %every, %rest);
    // This frame's locals, across the Lua and TS levels inside the call.
    if (%mine $= "tslevel" @ %n)
        $intact++;
    return %r;
}
echo("none failing: " @ tsLevel(199, 0, 0));
// expect: none failing: 199
$intact = 0;
%r = tsLevel(199, 50, 13);
// expect-x: \x03Lua error: formatted: level 13 fails
// expect-x: \x03  (call: level)
// expect-x: \x03Lua error: formatted: level 63 fails
// expect-x: \x03  (call: level)
// expect-x: \x03Lua error: formatted: level 113 fails
// expect-x: \x03  (call: level)
// expect-x: \x03Lua error: formatted: level 163 fails
// expect-x: \x03  (call: level)
echo("every 50th failing: " @ %r @ ", TS levels intact " @ $intact);
// expect: every 50th failing: 36, TS levels intact 199
echo("the outermost failing: [" @ _vesk_luacall("level", 199, 199, 0) @ "]");
// expect-x: \x03Lua error: formatted: level 199 fails
// expect-x: \x03  (call: level)
// expect: the outermost failing: []
echo("after: " @ _vesk_luacall("level", 3, 0, 0));
// expect: after: 3
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
