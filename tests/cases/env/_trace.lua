-- Functions for the trace cases; line numbers matter.
local function deepest(v)
    error(v)
end

function trace_through(v)
    deepest(v)
end

function trace_native()
    -- A native frame between two Lua ones: table.sort calls the comparator.
    table.sort({3, 2, 1}, function(a, b) error("in the comparator") end)
end

-- Not tail calls: a tail call takes the caller's frame away.
function file_of(level)
    local name = debug.getfilename(level)
    return name
end

function nested_file()
    local name = file_of(2)
    return name
end

return "trace loaded"
