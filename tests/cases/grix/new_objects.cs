// Objects and datablocks made from Lua (grix.new, grix.datablock), with
// declarations and values that try to leave their place in the generated TS.
// library: Vesk-Unsafe
// banner:
// expect: Executing grix/new_objects.cs.
luaexec("grix/_fixture.lua");
// expect: Executing grix/_fixture.lua
luaexec("grix/_new_objects.lua");
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
