// If _vesk_on_unload is no table at unload, the chunk fails with a printed
// error and unload goes on.
// library: Vesk-Test
// banner:
// expect: Executing lifecycle/unload_table_missing.cs.
_vesk_luacall("_vesk_test_dofile", "bridge/_fixture.lua");
_vesk_luacall("try", "_vesk_on_unload = nil");
// expect: Vesk: Unloading
// expect-x: \x03Lua error: formatted: [string "input"]:1: bad argument #1 to 'pairs' (table expected, got nil)
// expect-x: \x03  (eval: for _,f in pairs(_vesk_on_unload) do f() end)
// expect:   Vesk: Done Unloading
