-- Wrong arguments to grix functions: each message names the function and
-- points at this file's line.
-- expect: Executing mistakes/_arguments.lua
local function try(label, f)
    local ok, err = pcall(f)
    print(label .. ": " .. tostring(err))
end
local obj = grix.new("ScriptObject", {})
try("schedule nil", function() grix.schedule(nil, print) end)
-- expect: schedule nil: mistakes/_arguments.lua:9: grix.schedule: argument #1: expected a delay in milliseconds, got nil
try("schedule word", function() grix.schedule("soon", print) end)
-- expect: schedule word: mistakes/_arguments.lua:11: grix.schedule: argument #1: expected a delay in milliseconds, got 'soon'
try("schedule no function", function() grix.schedule(10, "print") end)
-- expect: schedule no function: mistakes/_arguments.lua:13: grix.schedule: argument #2: expected a function, got string
try("ts function table", function() grix.strLen({}) end)
-- expect: ts function table: mistakes/_arguments.lua:15: grix.strLen: argument #1: a table cannot be passed to TS (only vectors, boxes and objects can)
try("ts function function", function() grix.strLen(1, print) end)
-- expect: ts function function: mistakes/_arguments.lua:17: grix.strLen: argument #2: a function cannot be passed to TS
try("method table", function() obj:dump({1, 2, 3, 4}) end)
-- expect: method table: mistakes/_arguments.lua:19: ts object :dump(): argument #1: a table cannot be passed to TS (only vectors, boxes and objects can)
try("call nil", function() grix.call(nil) end)
-- expect: call nil: mistakes/_arguments.lua:21: grix.call: argument #1: expected a function name, got nil
try("call table arg", function() grix.call("strLen", {}) end)
-- expect: call table arg: mistakes/_arguments.lua:23: grix.call: argument #2: a table cannot be passed to TS (only vectors, boxes and objects can)
try("set nil", function() grix.set(nil, 1) end)
-- expect: set nil: mistakes/_arguments.lua:25: grix.set: argument #1: expected a variable name, got nil
try("set table", function() grix.set("x", {}) end)
-- expect: set table: mistakes/_arguments.lua:27: grix.set: argument #2: a table cannot be passed to TS (only vectors, boxes and objects can)
try("eval table", function() grix.eval({}) end)
-- expect: eval table: mistakes/_arguments.lua:29: grix.eval: argument #1: expected TS code, got table
try("exec nil", function() grix.exec() end)
-- expect: exec nil: mistakes/_arguments.lua:31: grix.exec: argument #1: expected a file name, got nil
try("new table field", function() grix.new("ScriptObject", {a = {}}) end)
-- expect: new table field: mistakes/_arguments.lua:33: grix.new: argument #2: a table cannot be passed to TS (only vectors, boxes and objects can)
try("command space", function() grix.serverCmd("a b", print) end)
-- expect: command space: mistakes/_arguments.lua:35: grix.serverCmd: argument #1: invalid command name 'a b'
try("command no handler", function() grix.clientCmd("Fine") end)
-- expect: command no handler: mistakes/_arguments.lua:37: grix.clientCmd: argument #2: expected a function, got nil
try("hook time", function() grix.hook("P", "f", "later", print) end)
-- expect: hook time: mistakes/_arguments.lua:39: grix.hook: argument #3: time must be one of 'before' 'after' 'override'
try("method table fourth", function() obj:dump(1, 2, 3, {}) end)
-- expect: method table fourth: mistakes/_arguments.lua:41: ts object :dump(): argument #4: a table cannot be passed to TS (only vectors, boxes and objects can)
try("method table, trailing nils", function() obj:dump({}, nil, nil, nil, nil) end)
-- expect: method table, trailing nils: mistakes/_arguments.lua:43: ts object :dump(): argument #1: a table cannot be passed to TS (only vectors, boxes and objects can)
try("method third, a nil before", function() obj:dump(nil, 1, print) end)
-- expect: method third, a nil before: mistakes/_arguments.lua:45: ts object :dump(): argument #3: a function cannot be passed to TS
