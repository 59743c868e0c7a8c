// One TS -> Lua call (with a nested TS -> Lua call inside it) with the Nth
// allocation from its start refused ($n; 0: none, and the count is printed).
// run.sh runs one process per N. The call gives its full result, or it fails
// with the two error lines; either way the host goes on and the next call
// works.
// The inner call gets a text the state has not seen either.
function faultBack(%a, %b) { return _vesk_luacall("fault_inner", %a @ "y", %b); }

simLoadLibrary($lib);
_vesk_luacall("_vesk_test_dofile", "_fault_call.lua");
// Arguments the state has never seen, so that pushing them allocates.
%a = "first-" @ $n;
%b = "second-" @ $n;
_vesk_luacall("fault_mark");
_vesk_luacall("_vesk_test_failalloc", $n);
%r = _vesk_luacall("fault_outer", %a, %b, "100.5");
_vesk_luacall("_vesk_test_failalloc", 0);
_vesk_luacall("fault_end");
if ($n == 0)
    echo("allocations " @ _vesk_luacall("fault_since"));
// #("first-N" .. "xy|second-N") plus 100.5
%want = strlen(%a) + 3 + strlen(%b) + 100.5;
if (%r $= %want)
    echo("call: whole");
else
    echo("call: failed \"" @ %r @ "\"");
if (_vesk_luacall("tostring", "next") !$= "next")
    echo("call: the next call did not work");
simUnloadLibrary();
echo("host alive");
