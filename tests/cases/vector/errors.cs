// The vector messages, each at the position of the code that applied the
// operator or called the method or constructor.
// library: Vesk-Unsafe
// banner:
// expect: Executing vector/errors.cs.
luaexec("vector/_errors.lua");
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
