// Values to and from TS: every kind of Lua value, the forms a TS answer can
// take, forced types in any case, grix.type's checks, argument lists.
// library: Vesk-Unsafe
// banner:
// expect: Executing grix/convert.cs.
luaexec("grix/_fixture.lua");
// expect: Executing grix/_fixture.lua
luaexec("grix/_convert.lua");
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
