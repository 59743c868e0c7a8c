// math.round, math.mod (results within 1e-15 of 0 or of the modulus are 0)
// and math.clamp.
// library: Vesk-Unsafe
// banner:
// expect: Executing std/math.cs.
// expect: Executing std/_math.lua
// expect: Executing std/_show.lua
// expect: round(2.5) = ok 3
// expect: round(-2.5) = ok -2
// expect: round(2.4999) = ok 2
// expect: round(-0.5) = ok 0
// expect: round(0) = ok 0
// expect: round(1e300) = ok 1e+300
// expect: round(-3.7) = ok -4
// expect: mod(0.3, 0.1) = ok 0
// expect: mod(-1, 3) = ok 2
// expect: mod(5, 3) = ok 2
// expect: mod(5, -3) = ok -1
// expect: mod(-5, -3) = ok -2
// expect: mod(1, 0.1) = ok 0
// expect: mod(0.7, 0.1) = ok 0
// expect: mod(7.5, 2) = ok 1.5
// expect: mod(2, 2) = ok 0
// expect: mod(1e-16, 1) = ok 0
// expect: mod(-1e-16, 1) = ok 0
// expect: mod(0.001, 1) = ok 0.001
// expect: clamp(5, 1, 10) = ok 5
// expect: clamp(-5, 1, 10) = ok 1
// expect: clamp(50, 1, 10) = ok 10
// expect: clamp(5, 10, 1) = ok 1
// expect: clamp(1, 1, 1) = ok 1
// expect: mod(1e-14, 1) is kept: true
// expect: mod(1, 0) is nan: true
// expect: round of a string raises: true
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
luaexec("std/_math.lua");
