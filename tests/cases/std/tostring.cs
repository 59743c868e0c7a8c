// table.tostring: every layout rule, compared line by line; the markers for
// tables already written and values that cannot be serialised.
// library: Vesk-Unsafe
// banner:
// expect: Executing std/tostring.cs.
luaexec("std/_tostring.lua");
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
