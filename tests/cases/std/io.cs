// io.readfile and io.writefile through the io.open of the file layer: a
// ./ name is taken from the Lua file that calls io.open or io.readfile, the
// library's own code in between notwithstanding. The written file is a
// temporary one outside the game folder.
// library: Vesk-Unsafe
// banner:
// expect: Executing std/io.cs.
// expect: Executing std/_io.lua
// expect: Executing std/_show.lua
// expect: read: 'case folder\13\10second\10'
// expect: missing: nil 'File is not in one of the allowed directories'
// expect: Executing std/io/_probe.lua
// expect: Executing std/_show.lua
// expect: io.open: std/io/_data.txt 'next to the Lua file\10'
// expect: io.readfile: 'next to the Lua file\10'
// expect: write: {true} 2
// expect: read back: true
// expect: write refused: false 'File is not in one of the allowed directories'
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
luaexec("std/_io.lua");
