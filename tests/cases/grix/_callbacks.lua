-- Schedules: consecutive ids, arguments in order, cancel of the first only.
local first = grix.schedule(5, function(...) print("first ran", ...) end, "a")
local second = grix.schedule(5, function(...)
    print("second ran", select("#", ...), ...)
    print("record gone inside: " .. tostring(grix._scheduleTable[2] == nil))
end, 1, nil, "c")
local third = grix.schedule("50", function() print("third ran") end)
print("ids: " .. (grix._scheduleNextId - 3) .. " handles differ: " .. tostring(first.handle ~= second.handle))
first:cancel()
print("after cancel: " .. tostring(grix._scheduleTable[1] == nil) .. " " .. tostring(grix._scheduleTable[2] == second))
check("cancel with a dot", function() first.cancel() end)
check("cancel of a table without handle", function() first.cancel({}) end)
check("schedule without a function", function() grix.schedule(1, "f") end)
check("unknown schedule id", function() _vesk_schedule_callback("77") end)

-- Commands.
grix.serverCmd("Greet", function(client, ...) print("first handler") end)
grix.serverCmd("Greet", function(client, a, b, c, d, e)
    print("greet from " .. show(client) .. ": " .. show(a) .. " " .. show(b) .. " " .. show(c) .. " " .. show(d) ..
        " " .. show(e))
end)
grix.type("serverCmdGreet:4", "bool")
grix.serverCmd("Fails", function() error("the command handler fails") end)
grix.clientCmd("Note", function(first, a) print("note " .. show(first) .. " " .. show(a)) end)
check("command name with a space", function() grix.serverCmd("a b", print) end)
check("command name that breaks out", function() grix.serverCmd("x(){};function y", print) end)
check("command name of nil", function() grix.clientCmd(nil, print) end)
check("command without a handler", function() grix.serverCmd("NoHandler") end)
check("unknown command", function() _vesk_process_cmd("serverCmdNope", "") end)
print("command functions: " .. tostring(grix.isFunction("serverCmdGreet")) .. " " ..
    tostring(grix.isFunction("y")) .. " " .. tostring(grix.isFunction("serverCmdNoHandler")))

-- Hooks: the generated TS text is shown by wrapping grix.eval.
local tsEval = grix.eval
rawset(grix, "eval", function(code) print("TS: " .. code) return tsEval(code) end)
grix.hook("HookA", "plain", "before", function(args) print("before plain: " .. show(args)) end)
print("generated: " .. tostring(grix.isFunction("plain")))
grix.hook("HookA", "plain", "after", function(args) print("after plain") end)
grix.hook("HookA", "ScriptObject::act", "before", function(args) print("before act: " .. show(args)) end)
grix.hook("HookA", "nine", "before", function(args) print("nine args: " .. show(args)) end)
grix.hook("HookB", "notDefined", "before", function(args) print("before notDefined") error("the hook handler fails") end)
grix.hook("HookB", "notDefined", "after", function(args) print("after notDefined") end)
rawset(grix, "eval", tsEval)
function swap()
    grix.hook("HookA", "plain", "override", function(args) print("instead of plain: " .. show(args)) end)
    grix.unhook("HookA", "plain", "before")
end
function unhookAll()
    grix.unhook("HookA", "plain")
    grix.unhook("HookA")
    grix.unhook("HookB", "notDefined", "before")
    grix.unhook("HookB", "notDefined", "after")
    grix.unhook("Unused")
    grix.unhook("HookA", "never", "after")
end
function activePackages()
    local list = {}
    for i = 0, tonumber(grix.call("getNumActivePackages")) - 1 do
        list[#list + 1] = grix.call("getActivePackage", i)
    end
    return table.concat(list, " ")
end
for _, c in ipairs({
    {"HookA", "plain", "during", print}, {"Hook A", "plain", "before", print}, {"HookA", "a::b::c", "after", print},
    {"HookA", "plain", "after", "print"}, {"HookA\"", "plain", "before", print},
    {"HookA", "plain(%a){};function evil", "before", print}, {"HookA", "plain\n", "before", print}, {5, "x", "before", print},
}) do
    check("hook " .. show(c[1]) .. " " .. show(c[2]) .. " " .. show(c[3]), function() grix.hook(c[1], c[2], c[3], c[4]) end)
end
check("unhook bad time", function() grix.unhook("HookA", "plain", "never") end)
check("unhook bad name", function() grix.unhook("HookA", "a b") end)
check("unhook bad package", function() grix.unhook(nil) end)
check("unknown hook", function() _vesk_process_hook("HookA", "plain", "override") end)
print("evil defined: " .. tostring(grix.isFunction("evil")))

-- What the callers of a hooked function get: the parent's result around a
-- "before" or "after" handler, whatever that returns; the override handler's
-- result as TS text, "" for nothing and for what TS cannot take.
grix.hook("HookR", "keepBefore", "before", function() return "not this" end)
grix.hook("HookR", "keepAfter", "after", function() return "not this" end)
grix.hook("HookR", "overrideNumber", "override", function(args) return args[1] * 2 end)
grix.hook("HookR", "overrideNumber", "after", function() return "not this" end)
grix.hook("HookR", "overrideVector", "override", function() return vector({1, 2.5, 3}) end)
grix.hook("HookR", "overrideNothing", "override", function() end)
grix.hook("HookR", "overrideTable", "override", function() return {} end)
grix.hook("HookR", "overrideFails", "override", function() error("dropped") end)
