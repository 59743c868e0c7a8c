-- Bad input
-- Input that must end in a result or an error, never a hang or a crash.
-- expect: Executing std/_bad_input.lua
local h = dofile("std/_show.lua")
-- expect: Executing std/_show.lua
local show, echo = h.show, h.echo

-- Whether f raised, and where its message comes from when it is ours.
local function outcome(label, f)
    local ok, err = pcall(f)
    if ok then
        echo(label .. ": ok")
    else
        err = tostring(err)
        local raised = string.match(err, "raised by the fixture") or string.match(err, "stack overflow") or "error"
        echo(label .. ": " .. raised)
    end
end

local raising = {__tostring = function() error("raised by the fixture") end,
                 __index = function() error("raised by the fixture") end,
                 __eq = function() error("raised by the fixture") end}
local bad = setmetatable({1, 2}, raising)

outcome("tostring of a table whose __tostring raises", function() return table.tostring(bad) end)
-- expect: tostring of a table whose __tostring raises: raised by the fixture
outcome("... inside a list", function() return table.tostring({bad}) end)
-- expect: ... inside a list: raised by the fixture
outcome("tostring of a table whose __index raises", function()
    return table.tostring(setmetatable({}, {__index = function() error("raised by the fixture") end}))
end)
-- expect: tostring of a table whose __index raises: ok
outcome("contains_list past the end of a raising __index", function() return table.contains_list(bad, 3) end)
-- expect: contains_list past the end of a raising __index: raised by the fixture
outcome("copy ignores __index", function() return table.copy(bad) end)
-- expect: copy ignores __index: ok
outcome("contains with a raising __eq", function() return table.contains({setmetatable({}, raising)}, bad) end)
-- expect: contains with a raising __eq: raised by the fixture
outcome("vector of a table whose __index raises", function() return vector(setmetatable({}, raising)) end)
-- expect: vector of a table whose __index raises: raised by the fixture

-- A metatable that hides itself behind a text is still a table to the serialiser.
local hidden = setmetatable({1}, {__metatable = "locked"})
echo("__metatable text: " .. table.tostring(hidden))
-- expect: __metatable text: { 1, }

-- Deep nesting ends in the runtime's stack overflow error.
local deep = {}
for _ = 1, 200000 do
    deep = {deep}
end
outcome("tostring 200000 levels deep", function() return table.tostring(deep) end)
-- expect: tostring 200000 levels deep: stack overflow

-- Cycles of every length end.
local a, b, c = {}, {}, {}
a.next, b.next, c.next = b, c, a
echo("three-table cycle: " .. string.gsub(table.tostring(a), ": 0?x?%x%x%x%x%x%x+", ": ADDR"))
-- expect: three-table cycle: {
-- expect:   next = {
-- expect:     next = {
-- expect:       next = {
-- expect:         next = nil --[[ already seen: table: ADDR ]],
-- expect:       },
-- expect:     },
-- expect:   },
-- expect: }
local t = {1, 2}
table.append(t, t, t)
echo("append to itself: " .. show(t))
-- expect: append to itself: {1,2,1,2,1,2,1,2}

-- Separators that match the empty string everywhere end.
local long = string.rep("ab", 50000)
echo("split on x* of 100000 characters: " .. #string.split(long, "x*"))
-- expect: split on x* of 100000 characters: 100000
echo("split on () of 100000 characters: " .. #string.split(long, "()"))
-- expect: split on () of 100000 characters: 100000
echo("split on .- : " .. #string.split(long, ".-"))
-- expect: split on .- : 100000
echo("characters of 1000000: " .. #string.split(string.rep("z", 1000000)))
-- expect: characters of 1000000: 1000000

-- Non-string arguments: the runtime's errors.
outcome("trim(nil)", function() return string.trim(nil) end)
-- expect: trim(nil): error
outcome("bytes({})", function() return string.bytes({}) end)
-- expect: bytes({}): ok
outcome("escape({})", function() return string.escape({}) end)
-- expect: escape({}): error
outcome("escape with a table value", function() return string.escape("a", {a = {}}) end)
-- expect: escape with a table value: error
outcome("unescape(nil)", function() return string.unescape(nil) end)
-- expect: unescape(nil): error
outcome("trim(12)", function() return string.trim(12) end)
-- expect: trim(12): error

-- Huge counts and positions.
local s = "abc"
echo("s[2^53] s[-2^53] s[{-2^60, 2^60}]: " .. show(s[2 ^ 53]) .. " " .. show(s[-2 ^ 53]) .. " " ..
    show(s[{-2 ^ 60, 2 ^ 60}]))
-- expect: s[2^53] s[-2^53] s[{-2^60, 2^60}]: '' '' 'abc'
echo("rotateByAngleId(2^60): " .. show(vector({1, 2, 3}):rotateByAngleId(2 ^ 60)))
-- expect: rotateByAngleId(2^60): v{1,2,3}
echo("rotateByAngleId(1 - 2^60): " .. show(vector({1, 2, 3}):rotateByAngleId(-2 ^ 60 + 1)))
-- expect: rotateByAngleId(1 - 2^60): v{1,2,3}
echo("math.round(-1e308): " .. math.round(-1e308) .. ", mod(1e308, 3): " .. math.mod(1e308, 3))
-- expect: math.round(-1e308): -1e+308, mod(1e308, 3): 0
local many = {}
for i = 1, 100000 do
    many[i] = i
end
echo("vector of 100000: " .. #vector(many) .. ", tsString length " .. #vector(many):tsString())
-- expect: vector of 100000: 100000, tsString length 588894
outcome("unpack of 100000 components", function() return vector(many):unpack() end)
-- expect: unpack of 100000 components: error
