// A Lua script that fails at its top level stops start-up there: its error
// lines (the second holds the whole script text, over two lines here), its
// "Error executing" line, no "Done Loading", the flag not set, and the unload
// sequence at once. The test build injects the failure.
// library-path: Vesk-Test
// expect: Executing lifecycle/failing_script.cs.
$VeskTest::failScript = "vesk_fileLuaEnv";
echo("load " @ simLoadLibrary($CaseLib["Vesk-Test"]) @ ", active [" @ $_vesk_active @ "], " @ isFunction("_vesk_luacall"));
// expect: Vesk: Loading
// expect:   Lua error handler: _vesk_on_error not defined.
// expect-x: \x03Lua error: injected failure
// expect-x: \x03  (eval: _vesk_on_error = nil
// expect: error("injected failure", 0)
// expect: )
// expect:   Error executing vesk_fileLuaEnv
// expect: Vesk: Unloading
// expect:   Lua error handler: _vesk_on_error not defined.
// expect-x: \x03Lua error: [string "input"]:1: bad argument #1 to 'pairs' (table expected, got nil)
// expect-x: \x03  (eval: for _,f in pairs(_vesk_on_unload) do f() end)
// expect:   Vesk: Done Unloading
// expect: load 0, active [0], 0
// Failing later: the scripts before it ran, _vesk_luacall was registered and
// now reaches only its TS stand-in.
$VeskTest::failScript = "vesk_fileLuaLibgrixTypes";
echo("load " @ simLoadLibrary($CaseLib["Vesk-Test"]) @ ", active " @ $_vesk_active);
// expect: Vesk: Loading
// expect:   Executed vesk-env.lua
// expect:   Executed vesk-env.cs
// expect:   Executed libts.lua
// expect:   Executed libts-support.cs
// expect:   Executed libgrix.lua
// expect:   Lua error handler: _vesk_on_error not defined.
// expect-x: \x03Lua error: injected failure
// expect-x: \x03  (eval: _vesk_on_error = nil
// expect: error("injected failure", 0)
// expect: )
// expect:   Error executing vesk_fileLuaLibgrixTypes
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
// expect: load 0, active 0
echo("[" @ _vesk_luacall("tostring", "x") @ "] " @ isFunction("_vesk_luacall"));
// expect: [] 1
