-- A refused push of a nested call: the call fails, and the next one works
-- with nothing refused (on LuaJIT it makes the reserve again first).
function spendAndRefuse()
    _vesk_test_failalloc(1)
    -- The first allocation is the push of a text the state has not seen
    -- (TS makes it).
    local first = ts.call("tsFresh")
    -- "known" is interned already: nothing to allocate, nothing to make again.
    local second = ts.call("tsKnown")
    return "[" .. first .. "] [" .. second .. "]"
end
known = true
