-- Failures that the library raises for the add-on, and deep stacks.
local function later(f)
    grix.schedule(nil, f)
end
grix.serverCmd("Later", function(client)
    later(print)
end)
function measure()
    local n = grix.strLen({})
    return n
end
-- Forty levels, then an error: the trace shows the first and last levels.
local function down(n)
    if n == 0 then
        error("at the bottom")
    end
    down(n - 1)
end
grix.serverCmd("Down", function(client)
    down(40)
end)
function dig()
    down(40)
end
-- A hook that fails under a command that called its function: the report is
-- the hook's, with its own frames.
grix.hook("Gate", "gate", "before", function(args)
    error("the gate is shut")
end)
grix.serverCmd("Open", function(client)
    grix.call("gate", 1)
end)
