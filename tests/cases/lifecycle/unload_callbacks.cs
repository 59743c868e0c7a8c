// The unload chunk: callbacks run until one raises; the rest are skipped,
// the state is closed all the same and unload ends normally.
// library: Vesk-Test
// banner:
// expect: Executing lifecycle/unload_callbacks.cs.
_vesk_luacall("_vesk_test_dofile", "bridge/_fixture.lua");
_vesk_luacall("try", "_vesk_on_unload = {function() _vesk_ts.echo('first callback') end, " @
                     "function() error('second callback failed', 0) end, " @
                     "function() _vesk_ts.echo('third callback') end}");
// expect: Vesk: Unloading
// expect: first callback
// expect-x: \x03Lua error: formatted: second callback failed
// expect-x: \x03  (eval: for _,f in pairs(_vesk_on_unload) do f() end)
// expect:   Vesk: Done Unloading
