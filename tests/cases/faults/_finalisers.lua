-- Finalisers that run inside the bridge's own steps. Each arm() leaves
-- garbage with a finaliser behind and sets the collector so that the very
-- next allocation runs a whole cycle, finalisers included: the push of the
-- next call's first fresh text, or the text of a number result.

collectgarbage("setstepmul", 1000000)

-- The finaliser runs where the collector next gets to it; `when` keeps it for
-- a later moment (a TS variable the case sets), making itself again until
-- then.
local function arm(finaliser, when)
    collectgarbage("setpause", 0)
    collectgarbage()
    local function make()
        local p = newproxy(true)
        getmetatable(p).__gc = function()
            if when and _vesk_ts.getvar(when) ~= "1" then
                make()
                return
            end
            collectgarbage("setpause", 200)
            finaliser()
        end
    end
    make()
end

-- Raises inside the pushes of the first TS -> Lua call after TS has set
-- $finaliserPhase.
function armRaise()
    arm(function() error("finaliser raised", 0) end, "finaliserPhase")
    return "armed"
end

-- Calls TS, which calls Lua again, inside the pushes of the first TS -> Lua
-- call after TS has set $nestedPhase: the outer call still gets its own
-- function and arguments.
function armNested()
    arm(function() _vesk_ts.call("inner") end, "nestedPhase")
    return "armed"
end

function joined(a, b)
    return a .. "+" .. b
end

-- The result is a number: making its text runs a finaliser that calls TS,
-- which calls Lua again; that inner call asks for the host's return buffer.
function numberResult()
    arm(function() _vesk_ts.call("inner") end)
    return 12.5
end

function innerLua()
    return "inner " .. 7
end

-- A long result of TS: its push runs a finaliser that makes TS results until
-- the host no longer keeps the first one.
function longResult()
    arm(function()
        for i = 1, 100 do
            _vesk_ts.call("noise", i)
        end
    end)
    local r = _vesk_ts.call("long")
    return #r .. " " .. r:sub(1, 5)
end

-- A method call whose argument is a number: making its text runs a finaliser
-- that deletes the object.
function methodOfDeleted()
    arm(function() _vesk_ts.eval("Victim.delete();") end)
    local ok, e = pcall(_vesk_ts.callobj, "Victim", "getName", 1.5)
    return tostring(ok) .. " " .. tostring(e):gsub("^[^:]*:%d+: ", "")
end
