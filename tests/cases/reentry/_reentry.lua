-- The Lua side of the re-entrancy cases.
function _vesk_on_error(e)
    return "formatted: " .. tostring(e)
end

-- Level n calls TS, which calls level n - 1 back through _vesk_luacall, down
-- to level 1. Each level is one lua_pcall inside the one before, and PUC
-- Lua counts those against its limit of 200 nested C calls, so 199 levels
-- are as deep as the chain goes there (the 200th raises "C stack overflow").
-- A
-- level whose number leaves `rest` when divided by `every` raises after its
-- inner call returned; the others return the count of unbroken levels below
-- and including themselves, so the outermost result tells how far the chain
-- held together. Every level also checks that its own arguments and locals
-- survived the calls above it.
function level(n, every, rest)
    n, every, rest = tonumber(n), tonumber(every), tonumber(rest)
    local mine = {n = n, text = "level" .. n}
    if n == 1 then
        return 1
    end
    local inner = _vesk_ts.call("tsLevel", n - 1, every, rest)
    assert(mine.n == n and mine.text == "level" .. n, "level " .. n .. " lost its locals")
    if every > 0 and n % every == rest then
        error("level " .. n .. " fails", 0)
    end
    return (tonumber(inner) or 0) + 1
end

-- The unload from inside a Lua call, and what Lua sees after it.
function unloadInside()
    _vesk_ts.call("simUnloadLibrary")
    return "back in Lua, active " .. _vesk_ts.getvar("_vesk_active")
end
