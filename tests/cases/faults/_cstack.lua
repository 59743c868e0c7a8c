-- C boundaries nested until a limit refuses one: each kind calls back into
-- Lua from C (or from TS), and every refusal must be a Lua error, long before
-- the thread's stack runs out. The depth reached and the least stack left
-- seen go to standard error, for the record.

local left = _vesk_test_cstack

-- Each kind runs f inside its boundary and hands on f's result or error.
local function rethrow(ok, ...)
    if not ok then
        error((...), 0)
    end
    return ...
end

kinds = {
    gsub = function(f)
        local r
        string.gsub("x", "x", function() r = f() end)
        return r
    end,
    sort = function(f)
        local r, done
        table.sort({2, 1, 3}, function(a, b)
            if not done then
                done = true
                r = f()
            end
            return a < b
        end)
        return r
    end,
    -- LuaJIT's format calls __tostring itself; PUC Lua's takes strings only.
    format = function(f)
        local r
        local v = setmetatable({}, {__tostring = function() r = f() return "" end})
        if not pcall(string.format, "%s", {}) then
            v = tostring(v)
        end
        string.format("%s", v)
        return r
    end,
    tostring = function(f)
        local r
        tostring(setmetatable({}, {__tostring = function() r = f() return "" end}))
        return r
    end,
    pcall = function(f) return rethrow(pcall(f)) end,
    resume = function(f) return rethrow(coroutine.resume(coroutine.create(f))) end,
    wrap = function(f) return coroutine.wrap(f)() end,
    load = function(f)
        local r, given
        local chunk, msg = load(function()
            if given then
                return nil
            end
            given = true
            r = f()
            return "return 1"
        end)
        if not chunk then
            error(msg, 0)
        end
        return r
    end,
    index = function(f) return setmetatable({}, {__index = function() return f() end}).x end,
    ts = function(f)
        tsNext = f
        local r = _vesk_ts.call("luaBack")
        if lastError then
            error(lastError, 0)
        end
        return r
    end,
}
order = {"gsub", "sort", "format", "tostring", "pcall", "resume", "wrap", "load", "index"}

function luaBack()
    local f = tsNext
    local ok, r = pcall(f)
    if not ok then
        lastError = r
    end
    return r
end

local depth, least
local function note()
    depth = depth + 1
    local l = left()
    if l < least then
        least = l
    end
end

-- One kind on itself, inside `nest` coroutines, each of which recurses
-- until the limit before it resumes the next.
function run(kind, nest)
    depth, least, lastError = 0, math.huge, nil
    local boundary = kinds[kind]
    local function rec()
        note()
        return boundary(rec)
    end
    local ok, msg = pcall(rec)
    io.stderr:write(("%-8s depth %6d  least stack left %7.1f KiB  %s\n"):format(kind, depth, least / 1024,
        tostring(msg)))
    return ok, msg
end

function report(kind, ok, msg)
    local refused = not ok and type(msg) == "string" and msg:find("stack overflow") ~= nil
    print(kind .. ": " .. (refused and "refused" or ("NOT refused: " .. tostring(msg))))
end

function runAll()
    for _, kind in ipairs(order) do
        report(kind, run(kind))
    end
end

-- The gsub recursion of a few thousand levels inside each of 20 nested
-- coroutines.
function runNested()
    depth, least = 0, math.huge
    local function level(n, k)
        note()
        if n == 0 then
            if k == 0 then
                return 0
            end
            return rethrow(coroutine.resume(coroutine.create(level), 3000, k - 1))
        end
        local r
        string.gsub("x", "x", function() r = level(n - 1, k) end)
        return r
    end
    local ok, msg = pcall(level, 3000, 20)
    io.stderr:write(("gsub in 20 coroutines: depth %d, least stack left %.1f KiB, %s\n"):format(depth,
        least / 1024, tostring(msg)))
    report("gsub in 20 coroutines", ok, msg)
end
