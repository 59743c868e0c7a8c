-- Errors
-- The vector messages, each with the position of the line that applied the
-- operator or called the function.
-- expect: Executing vector/_errors.lua
local echo = _vesk_ts.echo

local function raise(f)
    local ok, err = pcall(f)
    echo(ok and "no error" or err)
end

local v3, v2 = vector({1, 2, 3}), vector({1, 2})

echo("-- constructor")
-- expect: -- constructor
raise(function()
    local v = vector()
end)
-- expect: vector/_errors.lua:17: vector: argument #1: expected input table, got nil
raise(function()
    local v = vector(false)
end)
-- expect: vector/_errors.lua:21: vector: argument #1: expected input table, got nil
raise(function()
    local v = vector(12)
end)
-- expect: vector/_errors.lua:25: vector: argument #1: expected input table, got number
raise(function()
    local v = vector(true)
end)
-- expect: vector/_errors.lua:29: vector: argument #1: expected input table, got boolean
raise(function()
    local v = vector("no numbers")
end)
-- expect: vector/_errors.lua:33: vector: argument #1: table contains no values
raise(function()
    local v = vector({})
end)
-- expect: vector/_errors.lua:37: vector: argument #1: table contains no values
raise(function()
    local v = vector({y = 1, z = 2})
end)
-- expect: vector/_errors.lua:41: vector: argument #1: table contains no values

echo("-- operand types")
-- expect: -- operand types
raise(function()
    local v = v3 + {}
end)
-- expect: vector/_errors.lua:48: vector add: argument #2: expected vector, got table
raise(function()
    local v = 1 + v3
end)
-- expect: vector/_errors.lua:52: vector add: argument #1: expected vector, got number
raise(function()
    local v = v3 - "1 2 3"
end)
-- expect: vector/_errors.lua:56: vector sub: argument #2: expected vector, got string
raise(function()
    local v = v3.dot(nil, v3)
end)
-- expect: vector/_errors.lua:60: vector dot: argument #1: expected vector, got nil
raise(function()
    local d = v3:distance(true)
end)
-- expect: vector/_errors.lua:64: vector distance: argument #2: expected vector, got boolean
raise(function()
    local c = v3:cross({1, 2, 3})
end)
-- expect: vector/_errors.lua:68: vector cross: argument #2: expected vector, got table

echo("-- lengths")
-- expect: -- lengths
raise(function()
    local v = v3 + v2
end)
-- expect: vector/_errors.lua:75: vector add: vector lengths do not match (lengths are 3 and 2)
raise(function()
    local v = v2 - v3
end)
-- expect: vector/_errors.lua:79: vector sub: vector lengths do not match (lengths are 2 and 3)
raise(function()
    local v = v3 * v2
end)
-- expect: vector/_errors.lua:83: vector mul: vector lengths do not match (lengths are 3 and 2)
raise(function()
    local v = v3 / v2
end)
-- expect: vector/_errors.lua:87: vector div: vector lengths do not match (lengths are 3 and 2)
raise(function()
    local v = v3 ^ v2
end)
-- expect: vector/_errors.lua:91: vector pow: vector lengths do not match (lengths are 3 and 2)
raise(function()
    local e = v3 == v2
end)
-- expect: vector/_errors.lua:95: vector equals: vector lengths do not match (lengths are 3 and 2)
raise(function()
    local d = v3:dot(v2)
end)
-- expect: vector/_errors.lua:99: vector dot: vector lengths do not match (lengths are 3 and 2)
raise(function()
    local d = v3:distance(v2)
end)
-- expect: vector/_errors.lua:103: vector distance: vector lengths do not match (lengths are 3 and 2)
raise(function()
    local c = v2:cross(v2)
end)
-- expect: vector/_errors.lua:107: vector cross: vector lengths are not 3 (lengths are 2 and 2)
raise(function()
    local c = v3:cross(vector({1, 2, 3, 4}))
end)
-- expect: vector/_errors.lua:111: vector cross: vector lengths are not 3 (lengths are 3 and 4)

echo("-- rotations")
-- expect: -- rotations
raise(function()
    local r = v3:rotateByAngleId(1.5)
end)
-- expect: vector/_errors.lua:118: vector rotateByAngleId: invalid rotation 1.5
raise(function()
    local r = v3:rotateByAngleId("1")
end)
-- expect: vector/_errors.lua:122: vector rotateByAngleId: invalid rotation 1
raise(function()
    local r = v3:rotateByAngleId(-0.5)
end)
-- expect: vector/_errors.lua:126: vector rotateByAngleId: invalid rotation -0.5
raise(function()
    local r = v3:rotate2d(nil)
end)
-- expect: vector/_errors.lua:130: vector rotate2d: invalid rotation nil
raise(function()
    local r = v3:rotate2d("0.5")
end)
-- expect: vector/_errors.lua:134: vector rotate2d: invalid rotation 0.5

echo("-- the runtime's own errors (message not compared)")
-- expect: -- the runtime's own errors (message not compared)
for _, f in ipairs({
    function() return v3 .. "x" end,
    function() return v3 < v3 end,
    function() return v3() end,
    function() return v3 * {} end,
}) do
    echo(tostring(not pcall(f)))
    -- expect: true
    -- expect: true
    -- expect: true
    -- expect: true
end
