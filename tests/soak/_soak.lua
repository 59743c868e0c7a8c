-- The Lua half of soak.cs: files run with dofile and require, crossings into
-- TS, and the size of the state after a full collection.
print = function() end  -- dofile's "Executing" lines, thousands of them

function soak_write(n)
    for i = 1, n do
        local f = assert(io.open("soakmods/m" .. i .. ".lua", "w"))
        f:write("local t = {i = " .. i .. ", s = string.rep('x', 64)}\nreturn t\n")
        f:close()
    end
end

-- One round: every file run with dofile, required (memoised after the first
-- round), and n crossings into TS that call back into Lua. Returns the
-- state's size in KiB after a full collection.
function soak_round(n)
    n = tonumber(n)
    for i = 1, n do
        local m = dofile("soakmods/m" .. i .. ".lua")
        assert(m.i == i, "dofile of module " .. i)
        assert(require("soakmods.m" .. i).i == i, "require of module " .. i)
        assert(ts.call("soakBack", i) == tostring(i * 2), "crossing " .. i)
    end
    collectgarbage("collect")
    collectgarbage("collect")
    return string.format("%.0f", collectgarbage("count"))
end

-- The registry's entries: a crossing that kept one slot (a reference never
-- let go) adds one per call, too little for the size check to see.
function soak_registry()
    local n = 0
    for _ in pairs(debug.getregistry()) do n = n + 1 end
    return n
end

function soak_double(x)
    return tonumber(x) * 2
end

-- A round of the grix library: objects created and deleted through proxies
-- and without (the removal report crosses into Lua either way), schedules
-- fired and cancelled, hooks added, called and removed. Returns the state's
-- size in KiB after a full collection.
function soak_grix(objects, schedules, hooks)
    objects, schedules, hooks = tonumber(objects), tonumber(schedules), tonumber(hooks)
    for i = 1, objects do
        if i % 2 == 0 then
            local o = grix.new("ScriptObject", {v = i, note = "soak"})
            o.luaSide = {i}
            assert(o.v == i, "field of object " .. i)
            o:delete()
            assert(not o:exists(), "object " .. i .. " still exists")
        else
            ts.call("soakBare", i)
        end
    end
    local ran, want = 0, 0
    for i = 1, schedules do
        local s = grix.schedule(1, function(k) ran = ran + k end, 1)
        if i % 3 == 0 then
            s:cancel()
        else
            want = want + 1
        end
    end
    ts.call("simAdvance", 10)
    assert(ran == want, "schedules: " .. ran .. " of " .. want .. " ran")
    for i = 1, hooks do
        local seen
        grix.hook("SoakHooks", "soakHooked", i % 2 == 0 and "before" or "after", function(args)
            seen = args[1]
        end)
        ts.call("soakHooked", i)
        assert(seen == i, "hook " .. i .. " saw " .. tostring(seen))
        grix.unhook("SoakHooks")
        assert(ts.call("soakHooked", -1) == "-1", "unhooked function " .. i)
    end
    collectgarbage("collect")
    collectgarbage("collect")
    return string.format("%.0f", collectgarbage("count"))
end
