-- Writes version n of the add-on Reload_Me: a Lua entry file that makes one
-- of everything an add-on can own, its module, and a TS entry file.
local function write(path, text)
    local f = assert(io.open(path, "w"))
    f:write(text)
    f:close()
end
writeFile = write

function writeVersion(n)
    write("Add-Ons/Reload_Me/helper.lua", "return {version = " .. n .. "}\n")
    write("Add-Ons/Reload_Me/server.cs", "function reloadTsVersion() { return " .. n .. "; }\n")
    write("Add-Ons/Reload_Me/server.lua", ([[
local N = %d
local helper = require("helper")
print("Reload_Me v" .. N .. " loaded, helper v" .. helper.version .. ", global was " .. tostring(ReloadGlobal))
ReloadGlobal = N
grix.hook("Reload_Pkg", "reloadTarget", "before", function(args)
    print("hook v" .. N .. " sees " .. tostring(args[1]))
end)
grix.serverCmd("ReloadPing", function(client, x)
    print("command v" .. N .. " got " .. tostring(x))
end)
grix.schedule(1000, function()
    print("schedule v" .. N .. " fired")
end)
grix.class("ReloadClass")
grix.ReloadClass["greetV" .. N] = function() return "v" .. N end
grix.ReloadObj["fieldV" .. N] = N
grix.onUnload(function()
    print("unload callback of v" .. N)
    ReloadGlobal = nil
end)
]]):format(n))
end
