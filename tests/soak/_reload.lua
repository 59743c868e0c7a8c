-- The Lua half of reload.cs: version r of the add-on Soak_Reload, what one
-- round must have seen, and the size of the state.

local function write(path, text)
    assert(ts.call("soakWriteFile", path, text) == "1", "could not write " .. path)
end

soak_reload_seen = {}

-- Every kind of thing an add-on can own, each telling its version.
function soak_reload_write(r)
    local dir = "Add-Ons/Soak_Reload/"
    write(dir .. "description.txt", "Title: Soak_Reload\nAuthor: soak")
    write(dir .. "helper.lua", "return {version = " .. r .. "}")
    write(dir .. "server.cs", "function soakReloadTs() { return " .. r .. "; }")
    write(dir .. "server.lua", ([[
local r = require("helper").version
local seen = soak_reload_seen
local function mark(what) seen[#seen + 1] = what .. " " .. r end
grix.hook("Soak_Reload_Pkg", "soakReloadTarget", "before", function() mark("hook") end)
grix.serverCmd("SoakReload", function() mark("command") end)
grix.schedule(10, function() mark("schedule") end)
grix.schedule(30, function() mark("late") end)
grix.class("SoakReloadClass")
grix.SoakReloadClass.greet = function() return r end
grix.SoakReloadObj.soakField = r
grix.onUnload(function() mark("unload") end)
]]))
end

local function count(t)
    local n = 0
    for _ in pairs(t) do n = n + 1 end
    return n
end

-- What round r saw, against what it should have: the unload callback of the
-- version before, then the current version's hook, command and short
-- schedule, nothing else (the late one, due after the next reload, is
-- cancelled by it); "" when right.
function soak_reload_check(r)
    r = tonumber(r)
    local want = {"unload " .. (r - 1), "hook " .. r, "command " .. r, "schedule " .. r}
    local got = table.concat(soak_reload_seen, ", ")
    for i = #soak_reload_seen, 1, -1 do soak_reload_seen[i] = nil end
    local wrong = {}
    if got ~= table.concat(want, ", ") then
        wrong[#wrong + 1] = "saw " .. got
    end
    if grix.SoakReloadClass.greet() ~= r or rawget(grix.SoakReloadObj, "soakField") ~= r then
        wrong[#wrong + 1] = "the class member or the field is not the new one"
    end
    if count(grix._scheduleTable) ~= 1 then
        wrong[#wrong + 1] = count(grix._scheduleTable) .. " schedules pending, not the late one alone"
    end
    if tonumber(ts.call("soakReloadTs")) ~= r then
        wrong[#wrong + 1] = "the TS entry file did not run again"
    end
    return table.concat(wrong, "; ")
end

-- Entries of the library's tables that a reload empties and fills again,
-- after a full collection: the weak ones let go of what fired.
function soak_reload_entries()
    collectgarbage("collect")
    local o = grix._owners
    return count(grix._hooks) + count(grix._cmds) + count(o.hooks) + count(o.cmds) + count(o.schedules)
        + count(o.unload) + count(o.names) + count(o.members) + count(o.fields) + count(grix._objectsStrong) + #_vesk_loaded_modules("Soak_Reload")
end

-- The state's size after a full collection. LuaJIT's traces keep the chunks
-- of the versions they were compiled for until the trace cache is flushed
-- (as in _addons.lua), so they go first.
function soak_reload_size()
    if jit then
        jit.flush()
    end
    collectgarbage("collect")
    collectgarbage("collect")
    return string.format("%.0f", collectgarbage("count"))
end
