-- Hooks, schedules and commands that change themselves while they run.

-- A before hook that unhooks itself: the TS function it sits in is
-- redefined while it runs, and must finish with its parent call.
grix.hook("SelfPkg", "selfPlain", "before", function(args)
    print("before, then unhook: " .. tostring(args[1]))
    grix.unhook("SelfPkg", "selfPlain", "before")
end)

-- An override hook that drops the whole package (its own function
-- included) from inside.
grix.hook("SelfAll", "selfAll", "override", function(args)
    print("override, then unhook the package: " .. tostring(args[1]))
    grix.unhook("SelfAll")
end)

-- An after hook that puts a new after hook in its own place.
local generation = 0
local function replacing(args)
    generation = generation + 1
    print("after, generation " .. generation .. ": " .. tostring(args[1]))
    if generation < 3 then
        grix.hook("SelfSwap", "selfSwap", "after", replacing)
    end
end
grix.hook("SelfSwap", "selfSwap", "after", replacing)

-- A schedule that cancels itself, and one that cancels the next one and
-- makes another in its place.
local own
own = grix.schedule(10, function()
    print("schedule runs and cancels itself")
    own:cancel()
end)
local victim = grix.schedule(20, function() print("the cancelled schedule ran") end)
grix.schedule(15, function()
    print("schedule cancels another and makes one")
    victim:cancel()
    grix.schedule(5, function() print("made from inside a schedule") end)
end)

-- A command that redefines itself.
grix.serverCmd("SelfCmd", function(client, a)
    print("first command handler: " .. tostring(a))
    grix.serverCmd("SelfCmd", function(_, b) print("second command handler: " .. tostring(b)) end)
end)
