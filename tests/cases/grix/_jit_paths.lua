-- Loops as an add-on writes them, watched through LuaJIT's trace events
-- (jit_paths.cs says what must hold).
local obj = grix.JitObj
local id = obj:getId()

-- What the compiler did while run ran: its result, the traces it aborted,
-- and the links of the traces that start in this file (a method call's
-- loop may run in traces that start in the library).
local function watch(run)
    if jit == nil then
        return run(), 0, {loop = true}
    end
    local util = require("jit.util")
    local here = util.funcinfo(run).source
    local aborted, started, links = 0, {}, {}
    local function record(what, tr, func, pc)
        if what == "start" then
            started[tr] = util.funcinfo(func, pc).source == here
        elseif what == "abort" then
            aborted = aborted + 1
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
