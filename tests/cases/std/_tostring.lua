-- table.tostring: each layout rule, printed whole so that the case compares
-- it line by line. The order of a map's entries is the runtime's traversal
-- order, which LuaJIT varies from run to run: out_map prints the entry lines
-- of a flat map sorted, and maps nested in others have one key each.
-- expect: Executing std/_tostring.lua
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
-- expect: -- three numbers stay on one line
-- expect: { 1, 2.5, -3, }
out("four numbers spread", {1, 2, 3, 4})
-- expect: -- four numbers spread
-- expect: {
-- expect:   1,
-- expect:   2,
-- expect:   3,
-- expect:   4,
-- expect: }
out("a table element spreads the list", {1, {2, 3}})
-- expect: -- a table element spreads the list
-- expect: {
-- expect:   1,
-- expect:   { 2, 3, },
-- expect: }
out("strings quoted and escaped, booleans", {"it's", "a\\b\n\0", true})
-- expect: -- strings quoted and escaped, booleans
-- expect: { 'it\'s', 'a\\b\n\0', true, }
out("empty", {})
-- expect: -- empty
-- expect: {}
out("nested empty", {{}})
-- expect: -- nested empty
-- expect: {
-- expect:   {},
-- expect: }

out_map("bare keys", {a = 1, b = 2})
-- expect: -- bare keys
-- expect: {
-- expect:   a = 1,
-- expect:   b = 2,
-- expect: }
local spaced = {}
spaced.a = 1
spaced["a b"] = 2
out_map("one key with a space brackets every key", spaced)
-- expect: -- one key with a space brackets every key
-- expect: {
-- expect:   ['a b'] = 2,
-- expect:   ['a'] = 1,
-- expect: }
out("list part and a string key: bracket form, numbers plain", {10, 20, x = "y"})
-- expect: -- list part and a string key: bracket form, numbers plain
-- expect: {
-- expect:   [1] = 10,
-- expect:   [2] = 20,
-- expect:   ['x'] = 'y',
-- expect: }
out("a number key alone", {[3] = "c"})
-- expect: -- a number key alone
-- expect: {
-- expect:   [3] = 'c',
-- expect: }
out("a table as key", {[{}] = 1})
-- expect: -- a table as key
-- expect: {
-- expect:   [{}] = 1,
-- expect: }
local odd = {}
odd["1a"] = 1
odd["end"] = 2
out_map("bare even when not an identifier", odd)
-- expect: -- bare even when not an identifier
-- expect: {
-- expect:   1a = 1,
-- expect:   end = 2,
-- expect: }
out("nesting indents by two spaces a level", {a = {b = {c = {1, 2, 3, 4}}}})
-- expect: -- nesting indents by two spaces a level
-- expect: {
-- expect:   a = {
-- expect:     b = {
-- expect:       c = {
-- expect:         1,
-- expect:         2,
-- expect:         3,
-- expect:         4,
-- expect:       },
-- expect:     },
-- expect:   },
-- expect: }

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
-- expect: -- entries in traversal order: true

local cyclic = {}
cyclic.self = cyclic
out("a table that holds itself", cyclic)
-- expect: -- a table that holds itself
-- expect: {
-- expect:   self = {
-- expect:     self = nil --[[ already seen: table: ADDR ]],
-- expect:   },
-- expect: }
local shared = {1}
out("a table met twice", {shared, shared})
-- expect: -- a table met twice
-- expect: {
-- expect:   { 1, },
-- expect:   nil --[[ already seen: table: ADDR ]],
-- expect: }
local looped = {}
looped[1] = {looped}
out("a cycle one level down", looped)
-- expect: -- a cycle one level down
-- expect: {
-- expect:   {
-- expect:     {
-- expect:       nil --[[ already seen: table: ADDR ]],
-- expect:     },
-- expect:   },
-- expect: }

out("a function", {function() end})
-- expect: -- a function
-- expect: { nil --[[ cannot serialize function: function: ADDR ]], }
out("a coroutine", {coroutine.create(function() end)})
-- expect: -- a coroutine
-- expect: { nil --[[ cannot serialize thread: thread: ADDR ]], }
out("a vector in a list", {vector({1, 2})})
-- expect: -- a vector in a list
-- expect: {
-- expect:   { 1, 2 },
-- expect: }
out("own __tostring", {setmetatable({}, {__tostring = function() return "<thing>" end})})
-- expect: -- own __tostring
-- expect: {
-- expect:   <thing>,
-- expect: }

-- Not tables, and tables with their own text: tostring of the value.
echo("string: " .. table.tostring("it's\nraw"))
-- expect: string: it's
-- expect: raw
echo("number: " .. table.tostring(1.5) .. ", nil: " .. table.tostring(nil) .. ", true: " .. table.tostring(true))
-- expect: number: 1.5, nil: nil, true: true
echo("vector: " .. table.tostring(vector({1, -2, 3})))
-- expect: vector: { 1, -2, 3 }
