// Raising metatables, cycles, deep nesting, non-string arguments, separators
// that match the empty string and huge counts: a result or an error each.
// library: Vesk-Unsafe
// banner:
// expect: Executing std/bad_input.cs.
luaexec("std/_bad_input.lua");
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
