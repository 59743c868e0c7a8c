// io.readfile and io.writefile through the io.open of the file layer: a
// ./ name is taken from the Lua file that calls io.open or io.readfile, the
// library's own code in between notwithstanding. The written file is a
// temporary one outside the game folder.
// library: Vesk-Unsafe
// banner:
// expect: Executing std/io.cs.
luaexec("std/_io.lua");
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
