print("AL_Syntax client.lua must not run")
