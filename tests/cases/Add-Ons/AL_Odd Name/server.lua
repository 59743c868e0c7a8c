print("AL_Odd Name server.lua must not run")
