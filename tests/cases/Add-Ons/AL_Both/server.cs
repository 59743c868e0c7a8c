// Fixture: runs after its server.lua; each file adds one datablock.
datablock ItemData(AL_BothCsData) {};
echo("AL_Both server.cs sees " @ isObject(AL_BothLuaData));
