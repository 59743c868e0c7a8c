-- Errors
-- The vector messages, each with the position of the line that applied the
-- operator or called the function.
local echo = _vesk_ts.echo

local function raise(f)
    local ok, err = pcall(f)
    echo(ok and "no error" or err)
end

local v3, v2 = vector({1, 2, 3}), vector({1, 2})

echo("-- constructor")
raise(function()
    local v = vector()
end)
raise(function()
    local v = vector(false)
end)
raise(function()
    local v = vector(12)
end)
raise(function()
    local v = vector(true)
end)
raise(function()
    local v = vector("no numbers")
end)
raise(function()
    local v = vector({})
end)
raise(function()
    local v = vector({y = 1, z = 2})
end)

echo("-- operand types")
raise(function()
    local v = v3 + {}
end)
raise(function()
    local v = 1 + v3
end)
raise(function()
    local v = v3 - "1 2 3"
end)
raise(function()
    local v = v3.dot(nil, v3)
end)
raise(function()
    local d = v3:distance(true)
end)
raise(function()
    local c = v3:cross({1, 2, 3})
end)

echo("-- lengths")
raise(function()
    local v = v3 + v2
end)
raise(function()
    local v = v2 - v3
end)
raise(function()
    local v = v3 * v2
end)
raise(function()
    local v = v3 / v2
end)
raise(function()
    local v = v3 ^ v2
end)
raise(function()
    local e = v3 == v2
end)
raise(function()
    local d = v3:dot(v2)
end)
raise(function()
    local d = v3:distance(v2)
end)
raise(function()
    local c = v2:cross(v2)
end)
raise(function()
    local c = v3:cross(vector({1, 2, 3, 4}))
end)

echo("-- rotations")
raise(function()
    local r = v3:rotateByAngleId(1.5)
end)
raise(function()
    local r = v3:rotateByAngleId("1")
end)
raise(function()
    local r = v3:rotateByAngleId(-0.5)
end)
raise(function()
    local r = v3:rotate2d(nil)
end)
raise(function()
    local r = v3:rotate2d("0.5")
end)

echo("-- the runtime's own errors (message not compared)")
for _, f in ipairs({
    function() return v3 .. "x" end,
    function() return v3 < v3 end,
    function() return v3() end,
    function() return v3 * {} end,
}) do
    echo(tostring(not pcall(f)))
end
