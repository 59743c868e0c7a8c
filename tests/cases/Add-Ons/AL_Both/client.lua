print("AL_Both client.lua")
