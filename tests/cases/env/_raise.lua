-- Raises at the top level of a file run by path: the trace stops at dofile.
local function here()
    error("raised in a file")
end
here()
