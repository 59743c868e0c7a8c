print("System_ReturnToGrix server.lua")
