-- Messages that an add-on catches itself.
local ok, err = pcall(function()
    local y = nil
    return y.z
end)
print("pcall: " .. err)
ok, err = pcall(error, "plain")
print("level 1 from pcall: " .. err)
ok, err = pcall(function() error("mine") end)
print("level 1: " .. err)
ok, err = pcall(loadstring, "x = = 1")
print("loadstring: " .. tostring(select(2, loadstring("x = = 1"))))
