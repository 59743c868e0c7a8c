-- Messages that an add-on catches itself.
-- expect: Executing mistakes/_caught.lua
local ok, err = pcall(function()
    local y = nil
    return y.z
end)
print("pcall: " .. err)
-- expect: pcall: mistakes/_caught.lua:5: attempt to index local 'y' (a nil value)
ok, err = pcall(error, "plain")
print("level 1 from pcall: " .. err)
-- expect: level 1 from pcall: plain
ok, err = pcall(function() error("mine") end)
print("level 1: " .. err)
-- expect: level 1: mistakes/_caught.lua:12: mine
ok, err = pcall(loadstring, "x = = 1")
print("loadstring: " .. tostring(select(2, loadstring("x = = 1"))))
-- expect: loadstring: [string "x = = 1"]:1: unexpected symbol near '='
