// One load with the Nth allocation of start-up refused ($n); run.sh runs one
// process per N, since a fault that reaches the Lua runtime's panic ends the
// process. The load completes or fails; either way the host goes on, and a
// load that completed works.
$VeskTest::failAlloc = $n;
%r = simLoadLibrary($lib);
$VeskTest::failAlloc = 0;
if (%r) {
    // A start-up that needed fewer allocations leaves the refusal armed.
    _vesk_luacall("_vesk_test_failalloc", 0);
    if (_vesk_luacall("tostring", "ok") !$= "ok")
        echo("fault " @ $n @ ": loaded but not working");
    simUnloadLibrary();
}
echo("host alive " @ %r);
