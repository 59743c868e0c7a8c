-- For the test mistakes/handler-overflow (tests/CMakeLists.txt): a command
-- that recurses until the stack overflows (LuaJIT leaves the trace's
-- formatter no room there: the trace is made natively), one that calls
-- itself through TS until a stack runs out, and one whose message is longer
-- than a TS argument.
local function forever(n)
    return forever(n + 1) + 1
end
grix.serverCmd("Forever", function(client)
    forever(1)
end)
grix.serverCmd("Rec", function(client, n)
    grix.call("serverCmdRec", 0, (tonumber(n) or 0) + 1)
end)
grix.serverCmd("Long", function(client)
    error(string.rep("a long message\n", 600) .. "its end", 0)
end)
