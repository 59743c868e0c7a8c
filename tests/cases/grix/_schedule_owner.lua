-- Who owns a schedule: the add-on of the nearest frame with a file, however
-- deep under it grix.schedule is called (through pcall, a tail call, a
-- chunk of no file), else the add-on whose TS script runs, else none.
-- expect: Executing grix/_schedule_owner.lua
local function noop() end
local fromFile = loadstring([[
local noop = ...
local function deeper() return grix.schedule(1000000, noop) end
local viaPcall = select(2, pcall(grix.schedule, 1000000, noop))
local textChunk = loadstring("return grix.schedule(1000000, ...)")
local viaText = textChunk(noop)
return deeper(), viaPcall, viaText
]], "@Add-Ons/Own_Lua/server.lua")
local a, b, c = fromFile(noop)
local none = grix.schedule(1000000, noop)
local ids = grix._scheduleTable
print("made: " .. tostring(ids[1] == b and ids[2] == c and ids[3] == a and ids[4] == none))
-- expect: made: true
