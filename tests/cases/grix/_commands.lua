-- Commands.
-- expect: Executing grix/_commands.lua
grix.serverCmd("Greet", function(client, ...) print("first handler") end)
grix.serverCmd("Greet", function(client, a, b, c, d, e)
    print("greet from " .. show(client) .. ": " .. show(a) .. " " .. show(b) .. " " .. show(c) .. " " .. show(d) ..
        " " .. show(e))
end)
grix.type("serverCmdGreet:4", "bool")
grix.serverCmd("Fails", function() error("the command handler fails") end)
grix.clientCmd("Note", function(first, a) print("note " .. show(first) .. " " .. show(a)) end)
check("command name with a space", function() grix.serverCmd("a b", print) end)
-- expect: command name with a space: error @grix/_commands.lua:11 grix.serverCmd: argument #1: invalid command name 'a b'
check("command name that breaks out", function() grix.serverCmd("x(){};function y", print) end)
-- expect: command name that breaks out: error @grix/_commands.lua:13 grix.serverCmd: argument #1: invalid command name 'x(){};function y'
check("command name of nil", function() grix.clientCmd(nil, print) end)
-- expect: command name of nil: error @grix/_commands.lua:15 grix.clientCmd: argument #1: invalid command name 'nil'
check("command without a handler", function() grix.serverCmd("NoHandler") end)
-- expect: command without a handler: error @grix/_commands.lua:17 grix.serverCmd: argument #2: expected a function, got nil
check("unknown command", function() _vesk_process_cmd("serverCmdNope", "") end)
-- expect: unknown command: error @lib _vesk_process_cmd: no cmd named 'serverCmdNope'
print("command functions: " .. tostring(grix.isFunction("serverCmdGreet")) .. " " ..
    tostring(grix.isFunction("y")) .. " " .. tostring(grix.isFunction("serverCmdNoHandler")))
-- expect: command functions: true false false
