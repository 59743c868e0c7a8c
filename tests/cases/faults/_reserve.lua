-- Spends the allocator guard's reserve in a nested call, then refuses the
-- next call's attempt to make it again.
function spendAndRefuse()
    _vesk_test_failalloc(1)
    -- The first allocation is the push of a text the state has not seen
    -- (TS makes it).
    local first = ts.call("tsFresh")
    _vesk_test_failalloc(1)
    -- "known" is interned already, so the only allocation this call can
    -- make is the new reserve.
    local second = ts.call("tsKnown")
    return "[" .. first .. "] [" .. second .. "]"
end
known = true
