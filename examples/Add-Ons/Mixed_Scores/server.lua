-- The Lua half, run before server.cs. It defines the function that server.cs
-- calls with luacall once Scores_add exists.
local best = 0

function Scores_install()
    -- After every call of Scores_add: args holds the call's arguments, turned
    -- into Lua values ("3" arrives as the number 3).
    grix.hook("Scores_Lua", "Scores_add", "after", function(args)
        local name = args[1]
        local total = grix["Scores_" .. name]     -- the TS global $Scores_<name>
        if total > best then
            best = total
            print("New best: " .. name .. " with " .. total)
        end
    end)
end

-- Lua can call the TS function like any other: grix.Scores_add("Ann", 3).
