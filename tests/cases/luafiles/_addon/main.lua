-- Run from the zip: names starting with "./" are relative to this file.
local f, msg, path = io.open("./two.txt")
print("main: " .. io.type(f) .. " " .. tostring(msg) .. " " .. path .. " " .. tostring(debug.getfilename(1)))
local util = require("lib.util")
local a, b = require("mod")
print("main: " .. util.name .. " " .. a .. " " .. b .. " " .. tostring(require("lib.util") == util))
return "main done"
