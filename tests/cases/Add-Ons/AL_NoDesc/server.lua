print("AL_NoDesc server.lua")
