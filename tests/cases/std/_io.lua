-- io.readfile and io.writefile.
local h = dofile("std/_show.lua")
local show, echo = h.show, h.echo

echo("read: " .. show(io.readfile("std/_data.txt")))
local text, err = io.readfile("std/_missing.txt")
echo("missing: " .. show(text) .. " " .. show(err))
-- From a file one folder deeper: io.open and io.readfile both take ./ from
-- that file.
dofile("std/io/_probe.lua")

local path = os.tmpname()
local data = "bytes \0\r\n\255 kept"
echo("write: " .. show({io.writefile(path, data)}) .. " " .. select("#", io.writefile(path, data)))
echo("read back: " .. tostring(io.readfile(path) == data))
os.remove(path)
local ok, msg = io.writefile("no/such/folder/x.txt", "x")
echo("write refused: " .. show(ok) .. " " .. show(msg))
