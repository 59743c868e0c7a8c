print("AL_NoDesc client.lua")
