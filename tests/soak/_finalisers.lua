-- The finaliser round and the random nesting of C boundaries (finalisers.cs).

local count = {raised = 0, ts = 0, lua = 0, calls = 0, wrong = 0}
soak_fin_count = count

-- Finalisers of every kind this deliverable lets Lua set (userdata made by
-- newproxy): raising, calling TS (which calls Lua again), calling Lua that
-- calls TS, and both and then raising.
-- Raising only during the rounds: a finaliser's error lands in whatever runs
-- when it is collected, the summary included.
local raising = false
local function raise()
    if raising then
        count.raised = count.raised + 1
        error("finaliser raised", 0)
    end
end
local kinds = {
    raise,
    function() count.ts = count.ts + 1 _vesk_ts.call("soakFinTs", 3) end,
    function() count.lua = count.lua + 1 soak_fin_back(_vesk_ts.getvar("soakFinVar")) end,
    function()
        count.ts = count.ts + 1
        _vesk_ts.eval("soakFinObject.delete(); new ScriptObject(soakFinObject);")
        raise()
    end,
}

local function litter(n)
    for i = 1, n do
        local p = newproxy(true)
        getmetatable(p).__gc = kinds[i % #kinds + 1]
    end
end

function soak_fin_back(x)
    return (tonumber(x) or 0) * 2 + 0.5
end

-- One round: garbage with finalisers, the collector running at almost every
-- allocation, and calls in both directions that allocate at every step: the
-- finalisers run inside the pushes, the conversions and the result copies.
local function one(i, tag)
    pcall(litter, 4)
    count.calls = count.calls + 1
    local ok, r = pcall(_vesk_ts.call, "soakFinCall", tag .. i, i + 0.25)
    if ok and r ~= "" and r ~= tostring((i + 0.25) * 2 + 0.5) then
        count.wrong = count.wrong + 1
    end
    pcall(_vesk_ts.callobj, "soakFinObject", "soakEcho", i + 0.5)
    pcall(_vesk_ts.call, "soakLong", i)
end

function soak_fin_round(n, tag)
    collectgarbage("setpause", 10)
    collectgarbage("setstepmul", 400)
    raising = true
    for i = 1, n do
        pcall(one, i, tag)
    end
    raising = false
    collectgarbage("setpause", 200)
    collectgarbage("setstepmul", 200)
    soak_fin_drain()
end

-- Runs every pending finaliser, whatever they raise.
function soak_fin_drain()
    for _ = 1, 1000 do
        if pcall(collectgarbage) then
            return
        end
    end
end

function soak_fin_call(text, x)
    litter(2)
    return soak_fin_back(x)
end

-- Random nesting of C boundaries ----------------------------------------------

local seed = 1
local function random(n)
    seed = (seed * 1103515245 + 12345) % 2147483648
    return seed % n + 1
end

local boundaries = {
    function(f) local r string.gsub("x", "x", function() r = f() end) return r end,
    function(f) local ok, r = pcall(f) if not ok then error(r, 0) end return r end,
    function(f)
        local r, done
        table.sort({3, 1, 2}, function(a, b)
            if not done then done = true r = f() end
            return a < b
        end)
        return r
    end,
    function(f) return setmetatable({}, {__index = function() return f() end}).x end,
    function(f)
        local r
        local lt = {__lt = function() if r == nil then r = f() end return false end}
        table.sort({setmetatable({}, lt), setmetatable({}, lt)})
        return r
    end,
    function(f) local r tostring(setmetatable({}, {__tostring = function() r = f() return "" end})) return r end,
    function(f)
        local ok, r = coroutine.resume(coroutine.create(f))
        if not ok then error(r, 0) end
        return r
    end,
    function(f) return coroutine.wrap(f)() end,
    function(f)
        soak_nest_inner = f
        return _vesk_ts.call("soakNest")
    end,
    function(f) local r = select(2, xpcall(f, function(e) return e end)) return r end,
    function(f)
        local r, given
        load(function() if given then return nil end given = true r = f() return "" end)
        return r
    end,
}

function soak_nest_next()
    local f = soak_nest_inner
    local ok, r = pcall(f)
    if not ok then
        soak_nest_error = r
    end
    return r
end

-- One nesting of random boundaries to a random depth; "ok", or the error
-- that stopped it, which must be one of the limits.
function soak_nest(s)
    seed = s
    soak_nest_error = nil
    local depth = random(20000)
    local level = 0
    local function step()
        level = level + 1
        if level >= depth then
            return "bottom"
        end
        return boundaries[random(#boundaries)](step)
    end
    local ok, r = pcall(step)
    if ok and soak_nest_error == nil then
        return "ok"
    end
    local e = tostring(soak_nest_error or r)
    if e:find("stack overflow", 1, true) or e:find("error in error handling", 1, true) then
        return "limit"
    end
    return "other: " .. e:sub(1, 200)
end

function soak_fin_summary()
    soak_fin_drain()
    return ("%d wrong results; finalisers ran: %d raised, %d called TS, %d called Lua"):format(count.wrong, count.raised, count.ts, count.lua)
end
