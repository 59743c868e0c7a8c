-- The Lua side of the bridge cases, run with
-- _vesk_luacall("_vesk_test_dofile", "bridge/_fixture.lua") (the test build of the library).

-- A formatter of known form, so that the cases show where it was used and do
-- not depend on the one the environment script defines.
function _vesk_on_error(e)
    return "formatted: " .. tostring(e)
end

local function pack(...)
    return {n = select("#", ...), ...}
end

local function show(v)
    if type(v) == "string" then
        return string.format("%q", v):gsub("\\\n", "\\n")
    end
    return tostring(v)
end

-- Runs Lua code for a case: "ok" and its results, or "error: " and the
-- message. The chunk is named "try", so positions read "try:1:".
function try(code)
    local f, err = loadstring(code, "=try")
    if not f then
        return "syntax: " .. err
    end
    local r = pack(pcall(f))
    if not r[1] then
        return "error: " .. show(r[2])
    end
    local out = {"ok"}
    for i = 2, r.n do
        out[#out + 1] = show(r[i])
    end
    return table.concat(out, " ")
end

-- What each argument arrived as.
function types(...)
    local t = {}
    for i = 1, select("#", ...) do
        local v = select(i, ...)
        t[#t + 1] = type(v) .. ":" .. tostring(v)
    end
    return select("#", ...) .. " " .. table.concat(t, ",")
end

-- One result of each kind, for the conversions back to TS.
local results = {
    abc = function() return "abc" end,
    none = function() end,
    ["nil"] = function() return nil end,
    ["true"] = function() return true end,
    num = function() return 42 end,
    frac = function() return 0.25 end,
    table = function() return {} end,
    func = function() return print end,
    s8191 = function() return string.rep("x", 8191) end,
    s8192 = function() return string.rep("x", 8192) end,
    zero = function() return "ab\0cd" end,
    several = function() return "first", "second" end,
}
function ret(kind)
    return results[kind]()
end

-- Errors with values of every kind.
local loops = setmetatable({}, {__tostring = function() while true do end end})
local raises = setmetatable({}, {__tostring = function() error("tostring raised") end})
local values = {
    text = function() return "plain" end,
    number = function() return 12 end,
    ["nil"] = function() return nil end,
    bool = function() return false end,
    table = function() return {} end,
    raises = function() return raises end,
    loops = function() return loops end,
    huge = function() return string.rep("h", 100000) end,
    percent = function() return "100% %s %d" end,
}
function raise(kind)
    error(values[kind](), 0)
end

-- The formatters the error handler may meet.
local formatters = {
    known = _vesk_on_error,
    none = nil,
    notfunction = "a text",
    number = function() return 7 end,
    table = function() return {} end,
    raises = function() error("the formatter failed", 0) end,
    stackcheck = function(e) return "formatted: " .. tostring(e) end,
}
function formatter(kind)
    _vesk_on_error = formatters[kind]
end

-- TS -> Lua -> TS -> Lua ...: each level names itself around the next.
function nest(n)
    n = tonumber(n)
    if n == 0 then
        return "bottom"
    end
    return "L" .. n .. "(" .. _vesk_ts.call("tsNest", n) .. ")"
end

-- Recursion from Lua into TS into Lua that only ends when a stack does.
deepest = 0
function deep(n)
    deepest = tonumber(n)
    return _vesk_ts.call("tsDeep", n + 1)
end
