-- The Lua half of fault_hook.cs, fault_schedule.cs and fault_command.cs: one
-- handler for the three events that allocates at every step (fresh texts, a
-- table, a crossing into TS) and leaves its result where TS can ask for it.
function fault_handler(a, b)
    local t = {a .. "-", b .. "+"}
    fault_done = ts.call("faultJoin", t[1], t[2])
end

function fault_result()
    local r = fault_done
    fault_done = nil
    return r or ""
end

function fault_setup(event)
    if event == "hook" then
        grix.hook("FaultPkg", "faultHooked", "before", function(args) fault_handler(args[1], args[2]) end)
    elseif event == "command" then
        grix.serverCmd("FaultCmd", function(client, a, b) fault_handler(a, b) end)
    end
end

-- A schedule is made before the allocator is armed, so that only its firing
-- meets the refusal.
function fault_schedule(a, b)
    grix.schedule(1, fault_handler, a, b)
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
