-- Hooks on the callbacks of the sim's game, as real add-ons place them; each
-- handler shows what it was given. The type table makes the first argument
-- of a method an object; other objects come as ids, which grix[id] turns
-- into proxies (nil for 0).
local function who(x)
    if type(x) ~= "table" then return tostring(x) end
    return x:getClassName() .. (x.name and " " .. x.name or "")
end
grix.hook("GameHooks", "GameConnection::onClientEnterGame", "after", function(args)
    print("entered: " .. who(args[1]) .. ", player " .. who(grix[args[1].player]))
end)
grix.hook("GameHooks", "GameConnection::spawnPlayer", "before", function(args)
    print("spawning for " .. who(args[1]))
end)
grix.hook("GameHooks", "Armor::damage", "before", function(args)
    local source = grix[args[3] or 0]
    print("damage " .. args[5] .. " to " .. who(grix[grix[args[2]].client]) .. " from " .. who(source and grix[source.client]) .. " by " .. args[6])
end)
grix.hook("GameHooks", "GameConnection::onDeath", "after", function(args)
    local killer = grix[args[3] or 0]
    print("death of " .. who(args[1]) .. ", killer " .. who(killer) .. (killer and ", score " .. killer.score or ""))
end)
grix.hook("GameHooks", "GameConnection::onClientLeaveGame", "before", function(args)
    print("leaving: " .. who(args[1]))
end)
-- A chat filter: the override keeps the game's handler from running.
grix.hook("GameHooks", "serverCmdMessageSent", "override", function(args)
    print("chat held back: " .. who(args[1]) .. " said " .. args[2])
end)
grix.serverCmd("Ping", function(client, n)
    grix.messageClient(client, "MsgPong", "pong " .. n)
end)
