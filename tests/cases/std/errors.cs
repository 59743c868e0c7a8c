// The error messages of the std helpers, with the caller's position.
// library: Vesk-Unsafe
// banner:
// expect: Executing std/errors.cs.
luaexec("std/_errors.lua");
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
