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

-- LuaJIT's compiler is held off while the allocator is armed, and the traces
-- made before are dropped. Its hot counters are shared by code addresses, so
-- whether a trace starts inside the window moves with the process's layout
-- (and a compiled trace's hot exit starts one even with the compiler off): a
-- trace's allocations shift the count, and a refusal that lands in the
-- recorder only aborts that trace, which reads as a refusal that did not
-- happen although no allocation of the call was refused.
function fault_mark()
    if jit then
        jit.off()
        jit.flush()
    end
    fault_at = _vesk_test_allocs()
end

function fault_end()
    if jit then jit.on() end
end

function fault_since()
    return _vesk_test_allocs() - fault_at
end
