-- Runtime functions whose own fast path allocates (LuaJIT runs them without
-- a frame of their own), with that allocation refused. Each is called right
-- after a C function, at a few stack slots further on, so that the refusal
-- meets the stack top that the C call left at every place around the fast
-- function's frame: LuaJIT wrote its "not enough memory" there, over the
-- frame's link, and crashed unwinding.

local arm = _vesk_test_failalloc

-- One to four slots between the arming call and the refused one.
local shapes = {
    function(f, a) arm(1); local r = f(a); return r end,
    function(f, a) arm(1); local _; local r = f(a); return r end,
    function(f, a) arm(1); local _, _; local r = f(a); return r end,
    function(f, a) arm(1); local _, _, _; local r = f(a); return r end,
    function(f, a, b) arm(1); local r = f(a, b); return r end,
    function(f, a, b) arm(1); local _; local r = f(a, b); return r end,
    function(f, a, b) arm(1); local _, _; local r = f(a, b); return r end,
    function(f, a, b) arm(1); local _, _, _; local r = f(a, b); return r end,
}

-- Each case makes an argument that gives a result the state has not seen.
local serial = 0
local cases = {
    {"string.lower", string.lower, function(i) return "LOWER" .. i end},
    {"string.upper", string.upper, function(i) return "upper" .. i end},
    {"string.reverse", string.reverse, function(i) return "reverse" .. i end},
    {"string.sub", string.sub, function(i) return "sub" .. i, 2 end},
    {"tostring", tostring, function(i) return i + 0.25 end},
    {"string.char", string.char, function() serial = serial + 1; return serial end},
}

-- "n refused" with the count of calls that raised "not enough memory", and
-- every other outcome by its case.
function refuseFastPaths()
    if jit then
        jit.off()
        jit.flush()
    end
    local refused, other, total = 0, {}, 0
    for c = 1, #cases do
        local name, f, args = cases[c][1], cases[c][2], cases[c][3]
        for s = 1, #shapes do
            local a, b = args(c * 100 + s)
            -- string.char's fast path takes exactly one argument.
            if b ~= nil or s <= 4 then
                total = total + 1
                local ok, err = pcall(shapes[s], f, a, b)
                arm(0)
                if not ok and err == "not enough memory" then
                    refused = refused + 1
                else
                    other[#other + 1] = name .. " (shape " .. s .. "): " .. tostring(ok) .. " " .. tostring(err)
                end
            end
        end
    end
    if jit then jit.on() end
    return refused .. " of " .. total .. " refused" .. (#other > 0 and ("; " .. table.concat(other, "; ")) or "")
end
