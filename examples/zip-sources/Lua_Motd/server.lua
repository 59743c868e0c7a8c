-- This add-on comes as Add-Ons/Lua_Motd.zip. "./" names files beside this
-- one, inside the zip; the game reads them for Lua.
local f, err = io.open("./data/motd.txt")
if not f then
    print("Lua_Motd: no message: " .. err)
    return
end
for line in f:lines() do
    print("MOTD: " .. line)
end
f:close()
