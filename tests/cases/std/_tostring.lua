-- table.tostring: each layout rule, printed whole so that the case compares
-- it line by line. The order of a map's entries is the runtime's traversal
-- order, which LuaJIT varies from run to run: out_map prints the entry lines
-- of a flat map sorted, and maps nested in others have one key each.
local echo = _vesk_ts.echo

-- Addresses differ from run to run, and in width and form (with or without
-- "0x") from one platform to another.
local function text(v)
    return (string.gsub(table.tostring(v), ": 0?x?%x%x%x%x%x%x+", ": ADDR"))
end

local function out(label, v)
    echo("-- " .. label)
    echo(text(v))
end

local function out_map(label, t)
    echo("-- " .. label)
    local lines = string.split(text(t), "\n")
    local entries = {unpack(lines, 2, #lines - 1)}
    table.sort(entries)
    echo(lines[1])
    echo(table.concat(entries, "\n"))
    echo(lines[#lines])
end

out("three numbers stay on one line", {1, 2.5, -3})
out("four numbers spread", {1, 2, 3, 4})
out("a table element spreads the list", {1, {2, 3}})
out("strings quoted and escaped, booleans", {"it's", "a\\b\n\0", true})
out("empty", {})
out("nested empty", {{}})

out_map("bare keys", {a = 1, b = 2})
local spaced = {}
spaced.a = 1
spaced["a b"] = 2
out_map("one key with a space brackets every key", spaced)
out("list part and a string key: bracket form, numbers plain", {10, 20, x = "y"})
out("a number key alone", {[3] = "c"})
out("a table as key", {[{}] = 1})
local odd = {}
odd["1a"] = 1
odd["end"] = 2
out_map("bare even when not an identifier", odd)
out("nesting indents by two spaces a level", {a = {b = {c = {1, 2, 3, 4}}}})

-- Entries come in the order that pairs gives.
local many, order = {}, {}
for i = 1, 20 do
    many["k" .. i] = i
end
for k, v in pairs(many) do
    order[#order + 1] = "  " .. k .. " = " .. v .. ","
end
echo("-- entries in traversal order: " ..
    tostring(table.tostring(many) == "{\n" .. table.concat(order, "\n") .. "\n}"))

local cyclic = {}
cyclic.self = cyclic
out("a table that holds itself", cyclic)
local shared = {1}
out("a table met twice", {shared, shared})
local looped = {}
looped[1] = {looped}
out("a cycle one level down", looped)

out("a function", {function() end})
out("a coroutine", {coroutine.create(function() end)})
out("a vector in a list", {vector({1, 2})})
out("own __tostring", {setmetatable({}, {__tostring = function() return "<thing>" end})})

-- Not tables, and tables with their own text: tostring of the value.
echo("string: " .. table.tostring("it's\nraw"))
echo("number: " .. table.tostring(1.5) .. ", nil: " .. table.tostring(nil) .. ", true: " .. table.tostring(true))
echo("vector: " .. table.tostring(vector({1, -2, 3})))
