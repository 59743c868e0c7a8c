-- Module names against the add-on's folder and the search path, and "./"
-- names through pcall, tail calls and the library's own functions.
local function show(...)
    local out = {}
    for i = 1, select("#", ...) do
        local v = select(i, ...)
        out[i] = type(v) == "string" and ("'" .. v .. "'") or tostring(v)
    end
    print(table.concat(out, " "))
end

print("-- dotted names: a library's modules require their siblings")
local utils = require("pl.utils")
show(utils.name, utils.compat.name, require("pl.compat") == utils.compat)
show(require("deep.er.leaf"))

print("-- a folder of the search path, and its modules' siblings")
local saved = package.path
package.path = "Add-Ons/Req_Lib/lib/?.lua;Add-Ons/Req_Lib/lib/?/init.lua"
show(require("q.a"))
show(require("q"))
package.path = saved

print("-- each add-on its own module of a name")
show(require("util"), dofile("Add-Ons/Req_Other/main.lua"))

print("-- the sandbox's path rules for every candidate")
-- Outside the allowed folders (Vesk-Unsafe finds it), and a name no path
-- may hold.
local function outcome(ok, v)
    show(ok, ok and v or string.match(v, "^[^\n]*"):gsub("^[%w%-]+%.lua:%d+: ", ""))
end
outcome(pcall(require, "luafiles._outside"))
outcome(pcall(require, "no:such"))

print("-- ./ through pcall, tail calls and library code")
show(select(4, pcall(io.open, "./data.txt")))
local function tail() return io.open("./data.txt") end
show(select(3, tail()))
show(pcall(require, "mod_tail"))
show(pcall(dofile, "./beside.lua"))
show(io.readfile("./data.txt"))
local lines = {}
for l in select(2, pcall(io.lines, "./data.txt")) do lines[#lines + 1] = l end
show(unpack(lines))
show(coroutine.wrap(function() return select(3, io.open("./data.txt")) end)())
-- A tail call as the file's last word: require's caller is gone.
return require("mod_last")
