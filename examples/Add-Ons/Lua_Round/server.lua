-- Add-Ons/Lua_Round/server.lua: a timed round. An admin types /startRound;
-- for the next 30 seconds every kill counts, the dead come back after 3
-- seconds, and when the time is up the player with the most kills wins.
-- luacheck: read globals grix.messageAll grix.messageClient
local ROUND_MS, RESPAWN_MS = 30000, 3000
local round = nil   -- while a round runs: its kills per client and its timer

local function endRound()
    local best, bestKills = nil, 0
    for client, kills in pairs(round.kills) do
        if client:exists() and kills > bestKills then best, bestKills = client, kills end
    end
    round = nil
    if best then
        grix.messageAll("MsgRoundEnd", "Round over: " .. best.name .. " wins with " .. bestKills .. " kills.")
    else
        grix.messageAll("MsgRoundEnd", "Round over: nobody scored.")
    end
end

-- The command a client sends with /startRound.
grix.serverCmd("StartRound", function(client)
    if client.isAdmin ~= 1 then
        grix.messageClient(client, "MsgError", "Only an admin can start a round.")
    elseif round then
        grix.messageClient(client, "MsgError", "A round is running already.")
    else
        round = {kills = {}, timer = grix.schedule(ROUND_MS, endRound)}
        grix.messageAll("MsgRoundStart", client.name .. " started a round: " .. ROUND_MS / 1000 .. " seconds.")
    end
end)

-- After the game's own death handling: count the kill, bring the dead back.
grix.hook("Lua_Round", "GameConnection::onDeath", "after", function(args)
    local victim, killer = args[1], grix[args[3] or 0]
    if not round then return end
    if killer and killer ~= victim then
        round.kills[killer] = (round.kills[killer] or 0) + 1
        print("Lua_Round: " .. killer.name .. " has " .. round.kills[killer] .. " kills")
    end
    grix.schedule(RESPAWN_MS, function()
        if victim:exists() then victim:spawnPlayer() end
    end)
end)

print("Lua_Round: an admin starts a round with /startRound")
