-- Reads ./_data.txt two ways.
local h = dofile("std/_show.lua")
local f, _, path = io.open("./_data.txt", "rb")
h.echo("io.open: " .. path .. " " .. h.show(f:read("*a")))
f:close()
h.echo("io.readfile: " .. h.show(io.readfile("./_data.txt")))
