-- A refused push inside the protected preparation of a nested call: the
-- call fails and spends nothing of the allocator guard's reserve, so the next
-- call works with nothing refused.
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
