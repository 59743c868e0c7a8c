print("JVS_Content server.lua")
