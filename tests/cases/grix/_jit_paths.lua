-- Loops as an add-on writes them, watched through LuaJIT's trace events
-- (jit_paths.cs says what must hold).
local obj = grix.JitObj
local id = obj:getId()
-- The library's caches made first (a caller per method name, the texts per
-- class), as any earlier read makes them: a trace recorded while one is
-- made is aborted, once.
local _ = obj.hp, obj:twice(0)

-- The reasons of an aborted trace that the library's code can give, by
-- their numbers in LuaJIT 2.1 (lj_traceerr.h): a bytecode the compiler does
-- not handle (a closure made, upvalues closed), and a loop that goes round
-- inside the trace (in a metamethod, say). Others (a recording retried after
-- a collection) come and go with no fault of the code.
local stopping = {[7] = true, [9] = true}

-- What the compiler did while run ran: its result, the traces it aborted
-- for those reasons, and the links of the traces that start in this file
-- (a method call's loop may run in traces that start in the library).
local function watch(run)
    if jit == nil then
        return run(), 0, {loop = true}
    end
    local util = require("jit.util")
    local here = util.funcinfo(run).source
    local aborted, started, links = 0, {}, {}
    local function record(what, tr, func, pc, reason)
        if what == "start" then
            started[tr] = util.funcinfo(func, pc).source == here
        elseif what == "abort" then
            if stopping[reason] then
                aborted = aborted + 1
            end
            started[tr] = nil
        elseif what == "stop" and started[tr] then
            links[util.traceinfo(tr).linktype] = true
        end
    end
    jit.attach(record, "trace")
    local result = run()
    jit.attach(record)
    return result, aborted, links
end

local function report(label, run, loops)
    local result, aborted, links = watch(run)
    local text = label .. ": " .. tostring(result) .. ", aborted " .. aborted
    if loops then
        text = text .. ", a loop of its own " .. tostring(links.loop == true)
    end
    print(text)
end

report("grix[id]", function()
    local o
    for _ = 1, 2000 do
        o = grix[id]
    end
    return o == obj
end, true)
-- Lookups that miss (no such object) from code the compiler leaves to the
-- interpreter must not give the lookup a trace of its own, on that path,
-- that a later loop of hits would link to instead of compiling them.
local function misses()
    for i = 1, 300 do
        local _ = grix[9000000 + i]
    end
end
if jit ~= nil then
    jit.off(misses)
end
report("grix[id] after misses", function()
    misses()
    local o
    for _ = 1, 2000 do
        o = grix[id]
    end
    return o == obj
end, true)
report("field read", function()
    local r
    for _ = 1, 2000 do
        r = obj.hp
    end
    return r
end)
report("method call", function()
    local r
    for i = 1, 2000 do
        r = obj:twice(i)
    end
    return r
end)
