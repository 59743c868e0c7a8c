// C boundaries nested in the order and to the depths the input gives, in the
// running safe deliverable: library functions that call back into Lua,
// metamethods, coroutines, and TS round trips (Lua -> TS -> Lua). Input: pairs
// of bytes, a kind (the low nibble of the first) and a run length (1 to 256,
// the second), followed in turn, in a loop, until 6,000 levels in all.
//
// Invariants:
// - the nesting ends, at its depth with the innermost level's value handed up
//   through every boundary, or with one of the limits' errors: the C stack
//   bound ("C stack overflow"), the runtime's Lua stack ("stack overflow",
//   "error in error handling") or the sandbox's coroutine count;
// - a TS round trip that failed inside reports one of those same errors (one
//   refused before it runs prints the bridge's "C stack overflow");
// - nothing escapes: no crash, no sanitizer report (the fuzz preset).
#include "lua_harness.h"

namespace {

const char kCheck[] = R"lua(
local pcall, xpcall, select, setmetatable, tostring, type = pcall, xpcall, select, setmetatable, tostring, type
local gsub, find, sort, create, resume, wrap, byte = string.gsub, string.find, table.sort, coroutine.create,
    coroutine.resume, coroutine.wrap, string.byte

_vesk_ts.eval("function fuzzNestBack() { return _vesk_luacall(\"fuzz_nest_next\"); }")

local function rethrow(ok, ...)
    if not ok then
        error((...), 0)
    end
    return ...
end

local inner, innerError, ran
function fuzz_nest_next()
    ran = true
    local ok, r = pcall(inner)
    if not ok then
        innerError = innerError or r
    end
    return r
end

local kinds = {
    function(f) local r gsub("x", "x", function() r = f() end) return r end,
    function(f) return rethrow(pcall(f)) end,
    function(f) return rethrow(xpcall(f, function(e) return e end)) end,
    function(f)
        local r, done
        sort({3, 1, 2}, function(a, b)
            if not done then done = true r = f() end
            return a < b
        end)
        return r
    end,
    function(f)
        local r
        local lt = {__lt = function() if r == nil then r = f() end return false end}
        sort({setmetatable({}, lt), setmetatable({}, lt)})
        return r
    end,
    function(f) return setmetatable({}, {__index = function() return f() end}).x end,
    function(f) local r tostring(setmetatable({}, {__tostring = function() r = f() return "" end})) return r end,
    function(f) return rethrow(resume(create(f))) end,
    function(f) return wrap(f)() end,
    function(f)
        inner, ran = f, false
        local r = _vesk_ts.call("fuzzNestBack")
        -- Refused before it ran: the bridge's C stack bound (the console has
        -- its lines); the function never ran.
        if not ran then
            innerError = innerError or "C stack overflow"
        end
        return r
    end,
    function(f) local r string.format("%s", setmetatable({}, {__tostring = function() r = f() return "" end})) return r end,
}

local limits = {"C stack overflow", "stack overflow", "error in error handling",
    "coroutines resumed inside each other", "attempt to yield across"}

local function isLimit(e)
    if type(e) ~= "string" then
        return false
    end
    for _, l in ipairs(limits) do
        if find(e, l, 1, true) then
            return true
        end
    end
    return false
end

return function(input)
    local plan = {}
    for i = 1, #input - 1, 2 do
        local k, n = byte(input, i, i + 1)
        plan[#plan + 1] = {kinds[k % 16 % #kinds + 1], n + 1}
    end
    if #plan == 0 then
        return nil
    end
    local step, left, total = 1, plan[1][2], 0
    innerError = nil
    local function level()
        total = total + 1
        if total >= 6000 then
            return "bottom"
        end
        if left == 0 then
            step = step % #plan + 1
            left = plan[step][2]
        end
        left = left - 1
        return plan[step][1](level)
    end
    local ok, r = pcall(level)
    if innerError ~= nil and not isLimit(innerError) then
        return "a TS round trip failed otherwise: " .. tostring(innerError)
    end
    if ok then
        -- A round trip that failed inside hands up what its Lua side
        -- returned instead of the value.
        if r ~= "bottom" and innerError == nil then
            return "the nesting handed up " .. tostring(r)
        end
    elseif not isLimit(r) then
        return "stopped by " .. tostring(r)
    end
    return nil
end
)lua";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return vesk_fuzz::run(kCheck, nullptr, data, size);
}
