// Vectors: the three forms of input, component names, operators and methods,
// both rotations.
// library: Vesk-Unsafe
// banner:
// expect: Executing vector/vectors.cs.
luaexec("vector/_vectors.lua");
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
