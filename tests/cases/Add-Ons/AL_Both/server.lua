-- Fixture: runs before its server.cs; each file adds one datablock.
grix.datablock("ItemData AL_BothLuaData", {})
print("AL_Both server.lua")
