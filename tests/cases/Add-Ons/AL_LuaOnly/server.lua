print("AL_LuaOnly server.lua")
