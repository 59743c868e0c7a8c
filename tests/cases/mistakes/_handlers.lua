-- Handlers that fail: a command and a hook, each on every call.
grix.serverCmd("Fails", function(client, a)
    local t = nil
    return t[a]
end)
grix.hook("Failing", "door", "before", function(args)
    error("the hook fails on " .. tostring(args[1]))
end)
