// math.round, math.mod (results within 1e-15 of 0 or of the modulus are 0)
// and math.clamp.
// library: Vesk-Unsafe
// banner:
// expect: Executing std/math.cs.
luaexec("std/_math.lua");
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
