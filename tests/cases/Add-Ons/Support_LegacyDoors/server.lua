print("Support_LegacyDoors server.lua")
