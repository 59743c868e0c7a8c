-- Schedules: consecutive ids, arguments in order, cancel of the first only.
-- expect: Executing grix/_schedules.lua
local first = grix.schedule(5, function(...) print("first ran", ...) end, "a")
local second = grix.schedule(5, function(...)
    print("second ran", select("#", ...), ...)
    print("record gone inside: " .. tostring(grix._scheduleTable[2] == nil))
end, 1, nil, "c")
local third = grix.schedule("50", function() print("third ran") end)
print("ids: " .. (grix._scheduleNextId - 3) .. " handles differ: " .. tostring(first.handle ~= second.handle))
-- expect: ids: 1 handles differ: true
first:cancel()
print("after cancel: " .. tostring(grix._scheduleTable[1] == nil) .. " " .. tostring(grix._scheduleTable[2] == second))
-- expect: after cancel: true true
check("cancel with a dot", function() first.cancel() end)
-- expect: cancel with a dot: error @grix/_schedules.lua:14 schedule:cancel() - invalid object
check("cancel of a table without handle", function() first.cancel({}) end)
-- expect: cancel of a table without handle: error @grix/_schedules.lua:16 schedule:cancel() - invalid object
check("schedule without a function", function() grix.schedule(1, "f") end)
-- expect: schedule without a function: error @grix/_schedules.lua:18 grix.schedule: argument #2: expected a function, got string
check("unknown schedule id", function() _vesk_schedule_callback("77") end)
-- expect: unknown schedule id: error @lib _ts_schedule_callback: no schedule with id 77
