-- io.readfile and io.writefile.
-- expect: Executing std/_io.lua
local h = dofile("std/_show.lua")
-- expect: Executing std/_show.lua
local show, echo = h.show, h.echo

echo("read: " .. show(io.readfile("std/_data.txt")))
-- expect: read: 'case folder\13\10second\10'
local text, err = io.readfile("std/_missing.txt")
echo("missing: " .. show(text) .. " " .. show(err))
-- expect: missing: nil 'File is not in one of the allowed directories'
-- From a file one folder deeper: io.open and io.readfile both take ./ from
-- that file.
dofile("std/io/_probe.lua")
-- expect: Executing std/io/_probe.lua
-- expect: Executing std/_show.lua
-- expect: io.open: std/io/_data.txt 'next to the Lua file\10'
-- expect: io.readfile: 'next to the Lua file\10'

local path = os.tmpname()
local data = "bytes \0\r\n\255 kept"
echo("write: " .. show({io.writefile(path, data)}) .. " " .. select("#", io.writefile(path, data)))
-- expect: write: {true} 2
echo("read back: " .. tostring(io.readfile(path) == data))
-- expect: read back: true
os.remove(path)
local ok, msg = io.writefile("no/such/folder/x.txt", "x")
echo("write refused: " .. show(ok) .. " " .. show(msg))
-- expect: write refused: false 'File is not in one of the allowed directories'
