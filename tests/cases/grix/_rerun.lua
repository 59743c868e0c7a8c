-- expect: Executing grix/_rerun.lua
grix.type("hooked", "bool")
grix.class("Keepers")
local k = grix.Keeper
k.data = "survives"
grix.schedule(5, function() print("schedule from the first run") end)
grix.serverCmd("Again", function(c, n) print("command from the first run", c:getName(), n) end)
grix.hook("RerunHook", "hooked", "before", function() print("hook from the first run") end)
local f = assert(_vesk_io_open("../../scripts/libgrix.lua", "r"))
local text = f:read("*a")
f:close()
assert(loadstring(text, "=libgrix"))()
-- expect:   Executed libgrix.lua
print("after the second run: " .. tostring(grix._forceType.hooked) .. " " .. tostring(grix.keepers ~= nil) .. " " ..
    tostring(grix.Keeper == k) .. " " .. tostring(grix.Keeper.data) .. " " .. tostring(grix._scheduleNextId) .. " " ..
    tostring(getmetatable(grix) ~= nil and print == grix.echo))
-- expect: after the second run: boolean true true survives 2 true
