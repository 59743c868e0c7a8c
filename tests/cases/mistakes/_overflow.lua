-- For the test mistakes/handler-overflow (tests/CMakeLists.txt): a command
-- that calls itself until the stack overflows, and one whose message is
-- longer than a TS argument.
grix.serverCmd("Rec", function(client, n)
    grix.call("serverCmdRec", 0, (tonumber(n) or 0) + 1)
end)
grix.serverCmd("Long", function(client)
    error(string.rep("a long message\n", 600) .. "its end", 0)
end)
