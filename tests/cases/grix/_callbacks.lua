-- Schedules: consecutive ids, arguments in order, cancel of the first only.
-- expect: Executing grix/_callbacks.lua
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
-- expect: cancel with a dot: error @grix/_callbacks.lua:14 schedule:cancel() - invalid object
check("cancel of a table without handle", function() first.cancel({}) end)
-- expect: cancel of a table without handle: error @grix/_callbacks.lua:16 schedule:cancel() - invalid object
check("schedule without a function", function() grix.schedule(1, "f") end)
-- expect: schedule without a function: error @grix/_callbacks.lua:18 grix.schedule: argument #2: expected a function, got string
check("unknown schedule id", function() _vesk_schedule_callback("77") end)
-- expect: unknown schedule id: error @lib _ts_schedule_callback: no schedule with id 77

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
-- expect: command name with a space: error @grix/_callbacks.lua:32 grix.serverCmd: argument #1: invalid command name 'a b'
check("command name that breaks out", function() grix.serverCmd("x(){};function y", print) end)
-- expect: command name that breaks out: error @grix/_callbacks.lua:34 grix.serverCmd: argument #1: invalid command name 'x(){};function y'
check("command name of nil", function() grix.clientCmd(nil, print) end)
-- expect: command name of nil: error @grix/_callbacks.lua:36 grix.clientCmd: argument #1: invalid command name 'nil'
check("command without a handler", function() grix.serverCmd("NoHandler") end)
-- expect: command without a handler: error @grix/_callbacks.lua:38 grix.serverCmd: argument #2: expected a function, got nil
check("unknown command", function() _vesk_process_cmd("serverCmdNope", "") end)
-- expect: unknown command: error @lib _vesk_process_cmd: no cmd named 'serverCmdNope'
print("command functions: " .. tostring(grix.isFunction("serverCmdGreet")) .. " " ..
    tostring(grix.isFunction("y")) .. " " .. tostring(grix.isFunction("serverCmdNoHandler")))
-- expect: command functions: true false false

-- Hooks: the generated TS text is shown by wrapping grix.eval.
local tsEval = grix.eval
rawset(grix, "eval", function(code) print("TS: " .. code) return tsEval(code) end)
grix.hook("HookA", "plain", "before", function(args) print("before plain: " .. show(args)) end)
-- expect: TS: package HookA{function plain(%a,%b,%c,%d,%e,%f,%g,%h){if($_vesk_active)_vesk_luacall("_vesk_process_hook", "HookA", "plain", "before", %a,%b,%c,%d,%e,%f,%g,%h);%r=parent::plain(%a,%b,%c,%d,%e,%f,%g,%h);return %r;}};
print("generated: " .. tostring(grix.isFunction("plain")))
-- expect: generated: true
grix.hook("HookA", "plain", "after", function(args) print("after plain") end)
-- expect: TS: package HookA{function plain(%a,%b,%c,%d,%e,%f,%g,%h){if($_vesk_active)_vesk_luacall("_vesk_process_hook", "HookA", "plain", "before", %a,%b,%c,%d,%e,%f,%g,%h);%r=parent::plain(%a,%b,%c,%d,%e,%f,%g,%h);if($_vesk_active)_vesk_luacall("_vesk_process_hook", "HookA", "plain", "after", %a,%b,%c,%d,%e,%f,%g,%h);return %r;}};
grix.hook("HookA", "ScriptObject::act", "before", function(args) print("before act: " .. show(args)) end)
-- expect: TS: package HookA{function ScriptObject::act(%a,%b,%c,%d,%e,%f,%g,%h){if($_vesk_active)_vesk_luacall("_vesk_process_hook", "HookA", "ScriptObject::act", "before", %a,%b,%c,%d,%e,%f,%g,%h);%r=parent::act(%a,%b,%c,%d,%e,%f,%g,%h);return %r;}};
grix.hook("HookA", "nine", "before", function(args) print("nine args: " .. show(args)) end)
-- expect: TS: package HookA{function nine(%a,%b,%c,%d,%e,%f,%g,%h){if($_vesk_active)_vesk_luacall("_vesk_process_hook", "HookA", "nine", "before", %a,%b,%c,%d,%e,%f,%g,%h);%r=parent::nine(%a,%b,%c,%d,%e,%f,%g,%h);return %r;}};
grix.hook("HookB", "notDefined", "before", function(args) print("before notDefined") error("the hook handler fails") end)
-- expect: TS: package HookB{function notDefined(%a,%b,%c,%d,%e,%f,%g,%h){if($_vesk_active)_vesk_luacall("_vesk_process_hook", "HookB", "notDefined", "before", %a,%b,%c,%d,%e,%f,%g,%h);}};
grix.hook("HookB", "notDefined", "after", function(args) print("after notDefined") end)
-- expect: TS: package HookB{function notDefined(%a,%b,%c,%d,%e,%f,%g,%h){if($_vesk_active)_vesk_luacall("_vesk_process_hook", "HookB", "notDefined", "before", %a,%b,%c,%d,%e,%f,%g,%h);if($_vesk_active)_vesk_luacall("_vesk_process_hook", "HookB", "notDefined", "after", %a,%b,%c,%d,%e,%f,%g,%h);}};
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
    -- expect: hook "HookA" "plain" "during": error @grix/_callbacks.lua:88 grix.hook: argument #3: time must be one of 'before' 'after' 'override'
    -- expect: hook "Hook A" "plain" "before": error @grix/_callbacks.lua:88 grix.hook: argument #1: invalid package name 'Hook A'
    -- expect: hook "HookA" "a::b::c" "after": error @grix/_callbacks.lua:88 grix.hook: argument #2: invalid function name 'a::b::c'
    -- expect: hook "HookA" "plain" "after": error @grix/_callbacks.lua:88 grix.hook: argument #4: expected a function
    -- expect: hook "HookA\"" "plain" "before": error @grix/_callbacks.lua:88 grix.hook: argument #1: invalid package name 'HookA"'
    -- expect: hook "HookA" "plain(%a){};function evil" "before": error @grix/_callbacks.lua:88 grix.hook: argument #2: invalid function name 'plain(%a){};function evil'
    -- expect: hook "HookA" "plain\n" "before": error @grix/_callbacks.lua:88 grix.hook: argument #2: invalid function name 'plain
    -- expect: '
    -- expect: hook 5 "x" "before": error @grix/_callbacks.lua:88 grix.hook: argument #1: invalid package name '5'
end
check("unhook bad time", function() grix.unhook("HookA", "plain", "never") end)
-- expect: unhook bad time: error @grix/_callbacks.lua:99 grix.unhook: argument #3: time must be nil or one of 'before' 'after' 'override'
check("unhook bad name", function() grix.unhook("HookA", "a b") end)
-- expect: unhook bad name: error @grix/_callbacks.lua:101 grix.unhook: argument #2: invalid function name 'a b'
check("unhook bad package", function() grix.unhook(nil) end)
-- expect: unhook bad package: error @grix/_callbacks.lua:103 grix.unhook: argument #1: invalid package name 'nil'
check("unknown hook", function() _vesk_process_hook("HookA", "plain", "override") end)
-- expect: unknown hook: error @lib _vesk_process_hook: no hook for HookA:plain:override
print("evil defined: " .. tostring(grix.isFunction("evil")))
-- expect: evil defined: false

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
