print("System_ReturnToGrix client.lua")
