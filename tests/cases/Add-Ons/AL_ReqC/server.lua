print("AL_ReqC server.lua")
