-- Fixture: runs from inside Add-Ons/AL_Zipped.zip.
print("AL_Zipped server.lua from " .. debug.getfilename(1))
