print("AL_NoDesc server.lua must not run")
