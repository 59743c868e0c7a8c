-- Fixture: fails while loading; its server.cs still runs.
local function fail()
    error("AL_LuaError fails")
end
fail()
