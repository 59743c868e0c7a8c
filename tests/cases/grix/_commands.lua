-- Commands.
-- expect: Executing grix/_commands.lua
grix.serverCmd("Greet", function(client, ...) print("first handler") end)
grix.serverCmd("Greet", function(client, a, b, c, d, e)
    print("greet from " .. show(client) .. ": " .. show(a) .. " " .. show(b) .. " " .. show(c) .. " " .. show(d) ..
        " " .. show(e))
end)
grix.type("serverCmdGreet:4", "bool")
grix.serverCmd("Fails", function() error("handler error is dropped") end)
grix.clientCmd("Note", function(first, a) print("note " .. show(first) .. " " .. show(a)) end)
check("command name with a space", function() grix.serverCmd("a b", print) end)
-- expect: command name with a space: error @lib addCmd: invalid function name 'serverCmda b'
check("command name that breaks out", function() grix.serverCmd("x(){};function y", print) end)
-- expect: command name that breaks out: error @lib addCmd: invalid function name 'serverCmdx(){};function y'
check("command name of nil", function() grix.clientCmd(nil, print) end)
-- expect: command name of nil: error @lib addCmd: invalid function name 'clientCmd nil'
check("command without a handler", function() grix.serverCmd("NoHandler") end)
-- expect: command without a handler: error @grix/_commands.lua:17 addCmd: the handler of 'serverCmdNoHandler' must be a function, got nil
check("unknown command", function() _vesk_process_cmd("serverCmdNope", "") end)
-- expect: unknown command: error @lib _vesk_process_cmd: no cmd named 'serverCmdNope'
print("command functions: " .. tostring(grix.isFunction("serverCmdGreet")) .. " " ..
    tostring(grix.isFunction("y")) .. " " .. tostring(grix.isFunction("serverCmdNoHandler")))
-- expect: command functions: true false false
