// A command called from TS with the Nth allocation from its start refused ($n; 0: none, and the
// count is printed). run.sh runs one process per N. The handler gives its
// whole result, or the console says what failed; the host goes on and the
// next command works.
function faultJoin(%x, %y) { return %x @ %y; }
function faultHooked(%x, %y) { return "hooked"; }

simLoadLibrary($lib);
_vesk_luacall("_vesk_test_dofile", "_fault_events.lua");
_vesk_luacall("fault_setup", "command");
// Texts the state has never seen, so that pushing them allocates.
%a = "first-" @ $n;
%b = "second-" @ $n;

_vesk_luacall("fault_mark");
_vesk_luacall("_vesk_test_failalloc", $n);
serverCmdFaultCmd("", %a, %b);
_vesk_luacall("_vesk_test_failalloc", 0);
_vesk_luacall("fault_end");
if ($n == 0)
    echo("allocations " @ _vesk_luacall("fault_since"));
%r = _vesk_luacall("fault_result");
if (%r $= %a @ "-" @ %b @ "+")
    echo("command: whole");
else
    echo("command: failed \"" @ %r @ "\"");
%a = "again-" @ $n;
%b = "more-" @ $n;

serverCmdFaultCmd("", %a, %b);
if (_vesk_luacall("fault_result") !$= %a @ "-" @ %b @ "+")
    echo("command: the next one did not work");
simUnloadLibrary();
echo("host alive");
