print("AL_Quote server.lua")
