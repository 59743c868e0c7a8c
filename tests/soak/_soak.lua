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

function soak_double(x)
    return tonumber(x) * 2
end
