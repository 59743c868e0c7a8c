-- The Lua half of fault_call.cs: a crossing that allocates at every step
-- (fresh argument strings, a table, a nested TS -> Lua call, a number result
-- that must become text) and the counter around it.
function fault_inner(a, b)
    return a .. "|" .. b
end

function fault_outer(a, b, c)
    local t = {a, b, c}
    local r = ts.call("faultBack", t[1] .. "x", t[2])
    return #r + tonumber(c)
end

function fault_mark()
    fault_at = _vesk_test_allocs()
end

function fault_since()
    return _vesk_test_allocs() - fault_at
end
