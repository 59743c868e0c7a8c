// A Lua state that cannot be made (the test build's allocator refuses every
// block) fails the load before any script, and unload follows at once.
// library-path: Vesk-Test
// expect: Executing lifecycle/failing_state.cs.
$VeskTest::failNewState = 1;
echo("load " @ simLoadLibrary($CaseLib["Vesk-Test"]) @ ", " @ isFunction("_vesk_luacall"));
// expect: Vesk: Loading
// expect:   Vesk: the Lua state could not be created
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
// expect: load 0, 0
