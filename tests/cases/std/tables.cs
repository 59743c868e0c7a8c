// The table helpers: results and what they change in place.
// library: Vesk-Unsafe
// banner:
// expect: Executing std/tables.cs.
luaexec("std/_tables.lua");
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
