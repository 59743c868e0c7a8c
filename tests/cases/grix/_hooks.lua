-- Hooks: the generated TS text is shown by wrapping grix.eval.
-- expect: Executing grix/_hooks.lua
local tsEval = grix.eval
rawset(grix, "eval", function(code) print("TS: " .. code) return tsEval(code) end)
grix.hook("HookA", "plain", "before", function(args) print("before plain: " .. show(args)) end)
-- expect: TS: package HookA{function plain(%a,%b,%c,%d,%e,%f,%g,%h){if($_vesk_active)_vesk_luacall("_vesk_process_hook","HookA:plain:before",%a,%b,%c,%d,%e,%f,%g,%h);return parent::plain(%a,%b,%c,%d,%e,%f,%g,%h);}};
print("generated: " .. tostring(grix.isFunction("plain")))
-- expect: generated: true
grix.hook("HookA", "plain", "after", function(args) print("after plain") end)
-- expect: TS: package HookA{function plain(%a,%b,%c,%d,%e,%f,%g,%h){if($_vesk_active)_vesk_luacall("_vesk_process_hook","HookA:plain:before",%a,%b,%c,%d,%e,%f,%g,%h);%r=parent::plain(%a,%b,%c,%d,%e,%f,%g,%h);if($_vesk_active)_vesk_luacall("_vesk_process_hook","HookA:plain:after",%a,%b,%c,%d,%e,%f,%g,%h);return %r;}};
grix.hook("HookA", "ScriptObject::act", "before", function(args) print("before act: " .. show(args)) end)
-- expect: TS: package HookA{function ScriptObject::act(%a,%b,%c,%d,%e,%f,%g,%h){if($_vesk_active)_vesk_luacall("_vesk_process_hook","HookA:ScriptObject::act:before",%a,%b,%c,%d,%e,%f,%g,%h);return parent::act(%a,%b,%c,%d,%e,%f,%g,%h);}};
grix.hook("HookA", "nine", "before", function(args) print("nine args: " .. show(args)) end)
-- expect: TS: package HookA{function nine(%a,%b,%c,%d,%e,%f,%g,%h){if($_vesk_active)_vesk_luacall("_vesk_process_hook","HookA:nine:before",%a,%b,%c,%d,%e,%f,%g,%h);return parent::nine(%a,%b,%c,%d,%e,%f,%g,%h);}};
grix.hook("HookB", "notDefined", "before", function(args) print("before notDefined") error("the hook handler fails") end)
-- expect: TS: package HookB{function notDefined(%a,%b,%c,%d,%e,%f,%g,%h){if($_vesk_active)_vesk_luacall("_vesk_process_hook","HookB:notDefined:before",%a,%b,%c,%d,%e,%f,%g,%h);}};
grix.hook("HookB", "notDefined", "after", function(args) print("after notDefined") end)
-- expect: TS: package HookB{function notDefined(%a,%b,%c,%d,%e,%f,%g,%h){if($_vesk_active)_vesk_luacall("_vesk_process_hook","HookB:notDefined:before",%a,%b,%c,%d,%e,%f,%g,%h);if($_vesk_active)_vesk_luacall("_vesk_process_hook","HookB:notDefined:after",%a,%b,%c,%d,%e,%f,%g,%h);}};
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
    -- expect: hook "HookA" "plain" "during": error @grix/_hooks.lua:44 grix.hook: argument #3: time must be one of 'before' 'after' 'override'
    -- expect: hook "Hook A" "plain" "before": error @grix/_hooks.lua:44 grix.hook: argument #1: invalid package name 'Hook A'
    -- expect: hook "HookA" "a::b::c" "after": error @grix/_hooks.lua:44 grix.hook: argument #2: invalid function name 'a::b::c'
    -- expect: hook "HookA" "plain" "after": error @grix/_hooks.lua:44 grix.hook: argument #4: expected a function
    -- expect: hook "HookA\"" "plain" "before": error @grix/_hooks.lua:44 grix.hook: argument #1: invalid package name 'HookA"'
    -- expect: hook "HookA" "plain(%a){};function evil" "before": error @grix/_hooks.lua:44 grix.hook: argument #2: invalid function name 'plain(%a){};function evil'
    -- expect: hook "HookA" "plain\n" "before": error @grix/_hooks.lua:44 grix.hook: argument #2: invalid function name 'plain
    -- expect: '
    -- expect: hook 5 "x" "before": error @grix/_hooks.lua:44 grix.hook: argument #1: invalid package name '5'
end
check("unhook bad time", function() grix.unhook("HookA", "plain", "never") end)
-- expect: unhook bad time: error @grix/_hooks.lua:55 grix.unhook: argument #3: time must be nil or one of 'before' 'after' 'override'
check("unhook bad name", function() grix.unhook("HookA", "a b") end)
-- expect: unhook bad name: error @grix/_hooks.lua:57 grix.unhook: argument #2: invalid function name 'a b'
check("unhook bad package", function() grix.unhook(nil) end)
-- expect: unhook bad package: error @grix/_hooks.lua:59 grix.unhook: argument #1: invalid package name 'nil'
check("unknown hook, results", function() return select("#", _vesk_process_hook("HookA:plain:override")) end)
-- expect: unknown hook, results: 0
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

-- The running TS function still calls the "after" handler that "before" took away.
grix.hook("HookS", "selfUnhook", "before", function() print("before unhooks") grix.unhook("HookS") end)
grix.hook("HookS", "selfUnhook", "after", function() print("after must not run") end)

-- What the library calls in TS itself is not for hooking: its machinery and
-- the engine functions that refuse the eight forwarded arguments.
for _, name in ipairs({"isFunction", "IsObject", "deactivatePackage", "_vesk_luacall", "SimObject::getId",
    "ScriptGroup::getCount"}) do
    check("hook " .. name, function() grix.hook("HookL", name, "before", print) end)
    -- expect: hook isFunction: error @grix/_hooks.lua:86 grix.hook: argument #2: 'isFunction' is called by the library itself and cannot be hooked
    -- expect: hook IsObject: error @grix/_hooks.lua:86 grix.hook: argument #2: 'IsObject' is called by the library itself and cannot be hooked
    -- expect: hook deactivatePackage: error @grix/_hooks.lua:86 grix.hook: argument #2: 'deactivatePackage' is called by the library itself and cannot be hooked
    -- expect: hook _vesk_luacall: error @grix/_hooks.lua:86 grix.hook: argument #2: '_vesk_luacall' is called by the library itself and cannot be hooked
    -- expect: hook SimObject::getId: error @grix/_hooks.lua:86 grix.hook: argument #2: 'SimObject::getId' is called by the library itself and cannot be hooked
    -- expect: hook ScriptGroup::getCount: error @grix/_hooks.lua:86 grix.hook: argument #2: 'ScriptGroup::getCount' is called by the library itself and cannot be hooked
end
check("library still asks TS", function() return grix.isFunction("plain"), grix.isObject("Bob") end)
-- expect: library still asks TS: true true
