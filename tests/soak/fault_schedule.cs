// The firing of a schedule with the Nth allocation from its start refused ($n; 0: none, and the
// count is printed). run.sh runs one process per N. The handler gives its
// whole result, or the console says what failed; the host goes on and the
// next schedule works.
function faultJoin(%x, %y) { return %x @ %y; }
function faultHooked(%x, %y) { return "hooked"; }

simLoadLibrary($lib);
_vesk_luacall("_vesk_test_dofile", "_fault_events.lua");
_vesk_luacall("fault_setup", "schedule");
// Texts the state has never seen, so that pushing them allocates.
%a = "first-" @ $n;
%b = "second-" @ $n;
_vesk_luacall("fault_schedule", %a, %b);
_vesk_luacall("fault_mark");
_vesk_luacall("_vesk_test_failalloc", $n);
simAdvance(10);
_vesk_luacall("_vesk_test_failalloc", 0);
_vesk_luacall("fault_end");
if ($n == 0)
    echo("allocations " @ _vesk_luacall("fault_since"));
%r = _vesk_luacall("fault_result");
if (%r $= %a @ "-" @ %b @ "+")
    echo("schedule: whole");
else
    echo("schedule: failed \"" @ %r @ "\"");
%a = "again-" @ $n;
%b = "more-" @ $n;
_vesk_luacall("fault_schedule", %a, %b);
simAdvance(10);
if (_vesk_luacall("fault_result") !$= %a @ "-" @ %b @ "+")
    echo("schedule: the next one did not work");
simUnloadLibrary();
echo("host alive");
