// Finalisers that raise and call back into TS and Lua while calls cross both
// ways, and C boundaries nested in random orders until a limit refuses one.
// On the process's main thread, so that the C stack bound is reached at its
// real size. run.sh judges the lines: the only Lua errors allowed are the
// finalisers' own and the limits'.
//   $rounds: finaliser rounds of 200 calls; $nests: random nestings
function soakFinTs(%i) { return _vesk_luacall("soak_fin_back", %i); }
function soakFinCall(%text, %x) { return _vesk_luacall("soak_fin_call", %text @ " from TS", %x); }
function soakLong(%i) { %s = "long " @ %i; for (%k = 0; %k < 8; %k++) %s = %s @ %s; return %s; }
function ScriptObject::soakEcho(%this, %x) { return %x; }
function soakNest() { return _vesk_luacall("soak_nest_next"); }
$soakFinVar = 21;
new ScriptObject(soakFinObject);

simLoadLibrary($lib);
_vesk_luacall("_vesk_test_dofile", "_finalisers.lua");
for (%r = 0; %r < $rounds; %r++)
    _vesk_luacall("soak_fin_round", 200, "round " @ %r @ " call ");
%summary = _vesk_luacall("soak_fin_summary");
echo("soak: finalisers: " @ $rounds * 200 @ " calls, " @ %summary);
if (getWord(%summary, 0) !$= "0")
    echo("soak FAILED: wrong results, or no summary");
%ok = 0; %limit = 0; %other = 0;
for (%n = 1; %n <= $nests; %n++) {
    %r = _vesk_luacall("soak_nest", %n * 7919);
    if (%r $= "ok") %ok++;
    else if (%r $= "limit") %limit++;
    else { %other++; echo("soak FAILED: nesting " @ %n @ ": " @ %r); }
}
echo("soak: nesting: " @ $nests @ " random nestings, " @ %ok @ " to their depth, " @ %limit @ " stopped by a limit");
simUnloadLibrary();
echo("host alive");
echo("soak finalisers done");
