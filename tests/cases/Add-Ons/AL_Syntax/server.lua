print("AL_Syntax server.lua must not run")
