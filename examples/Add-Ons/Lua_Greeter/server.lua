-- A server add-on in Lua alone. The game runs this file when it loads its
-- add-ons, as it would run a server.cs.

local greetings = 0

-- A client's "greet" command: the game calls the TS function serverCmdGreet
-- with the client and what it sent; grix.serverCmd defines that function.
grix.serverCmd("Greet", function(client, text)
    greetings = greetings + 1
    local who = client and client.name or "someone"   -- a field of the TS object
    print(who .. " greets: " .. (text or "hello"))
end)

-- A notice on the host's scheduler: every 10 seconds of game time, three times.
local function notice(left)
    print("Lua_Greeter: " .. greetings .. " greeting(s) so far")
    if left > 1 then
        grix.schedule(10000, notice, left - 1)
    end
end
grix.schedule(10000, notice, 3)

print("Lua_Greeter: type serverCmdGreet(LocalClient, \"hi\"); at the console")
