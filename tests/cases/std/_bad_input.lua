-- Bad input
-- Input that must end in a result or an error, never a hang or a crash.
local h = dofile("std/_show.lua")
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
outcome("... inside a list", function() return table.tostring({bad}) end)
outcome("tostring of a table whose __index raises", function()
    return table.tostring(setmetatable({}, {__index = function() error("raised by the fixture") end}))
end)
outcome("contains_list past the end of a raising __index", function() return table.contains_list(bad, 3) end)
outcome("copy ignores __index", function() return table.copy(bad) end)
outcome("contains with a raising __eq", function() return table.contains({setmetatable({}, raising)}, bad) end)
outcome("vector of a table whose __index raises", function() return vector(setmetatable({}, raising)) end)

-- A metatable that hides itself behind a text is still a table to the serialiser.
local hidden = setmetatable({1}, {__metatable = "locked"})
echo("__metatable text: " .. table.tostring(hidden))

-- Deep nesting ends in the runtime's stack overflow error.
local deep = {}
for _ = 1, 200000 do
    deep = {deep}
end
outcome("tostring 200000 levels deep", function() return table.tostring(deep) end)

-- Cycles of every length end.
local a, b, c = {}, {}, {}
a.next, b.next, c.next = b, c, a
echo("three-table cycle: " .. string.gsub(table.tostring(a), ": 0?x?%x%x%x%x%x%x+", ": ADDR"))
local t = {1, 2}
table.append(t, t, t)
echo("append to itself: " .. show(t))

-- Separators that match the empty string everywhere end.
local long = string.rep("ab", 50000)
echo("split on x* of 100000 characters: " .. #string.split(long, "x*"))
echo("split on () of 100000 characters: " .. #string.split(long, "()"))
echo("split on .- : " .. #string.split(long, ".-"))
echo("characters of 1000000: " .. #string.split(string.rep("z", 1000000)))

-- Non-string arguments: the runtime's errors.
outcome("trim(nil)", function() return string.trim(nil) end)
outcome("bytes({})", function() return string.bytes({}) end)
outcome("escape({})", function() return string.escape({}) end)
outcome("escape with a table value", function() return string.escape("a", {a = {}}) end)
outcome("unescape(nil)", function() return string.unescape(nil) end)
outcome("trim(12)", function() return string.trim(12) end)

-- Huge counts and positions.
local s = "abc"
echo("s[2^53] s[-2^53] s[{-2^60, 2^60}]: " .. show(s[2 ^ 53]) .. " " .. show(s[-2 ^ 53]) .. " " ..
    show(s[{-2 ^ 60, 2 ^ 60}]))
echo("rotateByAngleId(2^60): " .. show(vector({1, 2, 3}):rotateByAngleId(2 ^ 60)))
echo("rotateByAngleId(1 - 2^60): " .. show(vector({1, 2, 3}):rotateByAngleId(-2 ^ 60 + 1)))
echo("math.round(-1e308): " .. math.round(-1e308) .. ", mod(1e308, 3): " .. math.mod(1e308, 3))
local many = {}
for i = 1, 100000 do
    many[i] = i
end
echo("vector of 100000: " .. #vector(many) .. ", tsString length " .. #vector(many):tsString())
outcome("unpack of 100000 components", function() return vector(many):unpack() end)
