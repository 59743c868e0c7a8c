print("AL_LuaOnly client.lua")
