-- Vectors: construction, fields, operators and methods, one line per value.
-- expect: Executing vector/_vectors.lua
local h = dofile("std/_show.lua")
-- expect: Executing std/_show.lua
local show, try, echo = h.show, h.try, h.echo

-- Rounded to 12 digits, so that cos and sin print alike everywhere.
local function near(v)
    return (v * 1e12):round() / 1e12
end

echo("-- construction")
-- expect: -- construction
local inputs = {
    "1.5 -2 3e2",
    "1,2;3",
    "x=4 y=-5e-1",
    "1-2 7",
    "- . e 8",
    {7, 8, 9, 10, 11},
    {x = 1, y = 2, z = 3},
    {r = 1, g = 2, b = 3},
    {x = 1, g = 2, b = 3, a = 4},
    {x = 1, r = 9},
    {x = 1, z = 3},
    {1, 2, x = 9},
}
for _, vi in ipairs(inputs) do
    echo(show(vi) .. ": " .. try(vector, vi))
    -- expect: '1.5 -2 3e2': ok v{1.5,-2,300}
    -- expect: '1,2;3': ok v{1,2,3}
    -- expect: 'x=4 y=-5e-1': ok v{4,-0.5}
    -- expect: '1-2 7': ok v{7}
    -- expect: '- . e 8': ok v{8}
    -- expect: {7,8,9,10,11}: ok v{7,8,9,10,11}
    -- expect: {x=1,y=2,z=3}: ok v{1,2,3}
    -- expect: {b=3,g=2,r=1}: ok v{1,2,3}
    -- expect: {a=4,b=3,g=2,x=1}: ok v{1,2,3,4}
    -- expect: {r=9,x=1}: ok v{1}
    -- expect: {x=1,z=3}: ok v{1}
    -- expect: {1,2,x=9}: ok v{1,2}
end
local src = {1, 2}
local v = vector(src)
echo("a new table: " .. tostring(v ~= src and getmetatable(src) == nil))
-- expect: a new table: true

echo("-- fields")
-- expect: -- fields
v = vector({1, 2, 3})
local got = {}
for i, k in ipairs({"x", "y", "z", "w", "r", "g", "b", "a", 1, "1", "nosuch", "X"}) do
    got[i] = tostring(v[k])
end
echo("x y z w r g b a [1] ['1'] nosuch X: " .. table.concat(got, " "))
-- expect: x y z w r g b a [1] ['1'] nosuch X: 1 2 3 nil 1 2 3 nil 1 nil nil nil
echo("__is_vector: " .. show(v.__is_vector) .. " " .. show(({}).__is_vector))
-- expect: __is_vector: true nil
v.w = 4
echo("after w: " .. show(v) .. " " .. #v)
-- expect: after w: v{1,2,3,4} 4
v.foo = 5
v.g = 20
v[6] = 6
v["7"] = 7
echo("after foo, g, [6], ['7']: " .. show(v) .. " foo " .. show(rawget(v, "foo")))
-- expect: after foo, g, [6], ['7']: v{1,20,3,4,[6]=6,7=7} foo nil

echo("-- operators")
-- expect: -- operators
local a, b = vector({1, 2, 3}), vector({4, -5, 6})
local ops = {
    {"a + b", function() return a + b end},
    -- expect: a + b: ok v{5,-3,9}
    {"a - b", function() return a - b end},
    -- expect: a - b: ok v{-3,7,-3}
    {"a * b", function() return a * b end},
    -- expect: a * b: ok v{4,-10,18}
    {"b / a", function() return b / a end},
    -- expect: b / a: ok v{4,-2.5,2}
    {"a ^ a", function() return a ^ a end},
    -- expect: a ^ a: ok v{1,4,27}
    {"a * 2", function() return a * 2 end},
    -- expect: a * 2: ok v{2,4,6}
    {"2 * a", function() return 2 * a end},
    -- expect: 2 * a: ok v{2,4,6}
    {"a / 2", function() return a / 2 end},
    -- expect: a / 2: ok v{0.5,1,1.5}
    {"2 / a", function() return 2 / a end},
    -- expect: 2 / a: ok v{2,1,0.66666666666667}
    {"a ^ 2", function() return a ^ 2 end},
    -- expect: a ^ 2: ok v{1,4,9}
    {"2 ^ a", function() return 2 ^ a end},
    -- expect: 2 ^ a: ok v{2,4,8}
    {"a * '3'", function() return a * "3" end},
    -- expect: a * '3': ok v{3,6,9}
    {"-a", function() return -a end},
    -- expect: -a: ok v{-1,-2,-3}
    {"a == vector(a)", function() return a == vector(a) end},
    -- expect: a == vector(a): ok true
    {"a == b", function() return a == b end},
    -- expect: a == b: ok false
    {"a ~= b", function() return a ~= b end},
    -- expect: a ~= b: ok true
    {"a == {1, 2, 3}", function() return a == {1, 2, 3} end},
    -- expect: a == {1, 2, 3}: ok false
    {"a == '1 2 3'", function() return a == "1 2 3" end},
    -- expect: a == '1 2 3': ok false
    {"tostring(a)", function() return tostring(a) end},
    -- expect: tostring(a): ok '{ 1, 2, 3 }'
    {"#a", function() return #a end},
    -- expect: #a: ok 3
}
for _, op in ipairs(ops) do
    echo(op[1] .. ": " .. try(op[2]))
end
echo("operands kept: " .. show(a) .. " " .. show(b))
-- expect: operands kept: v{1,2,3} v{4,-5,6}

echo("-- methods")
-- expect: -- methods
local c = vector({-1.5, 2.5, 0.4})
local calls = {
    {"abs", c:abs()},
    -- expect: abs: v{1.5,2.5,0.4}
    {"floor", c:floor()},
    -- expect: floor: v{-2,2,0}
    {"ceil", c:ceil()},
    -- expect: ceil: v{-1,3,1}
    {"round", c:round()},
    -- expect: round: v{-1,3,0}
    {"length", vector({3, 4}):length()},
    -- expect: length: 5
    {"length 1", vector({-2}):length()},
    -- expect: length 1: 2
    {"normalize", vector({3, 0, -4}):normalize()},
    -- expect: normalize: v{0.6,0,-0.8}
    {"normalize zero", vector({0, 0, 0, 0}):normalize()},
    -- expect: normalize zero: v{0,0,0,0}
    {"dot", a:dot(b)},
    -- expect: dot: 12
    {"cross", a:cross(b)},
    -- expect: cross: v{27,6,-13}
    {"cross x y", vector({1, 0, 0}):cross(vector({0, 1, 0}))},
    -- expect: cross x y: v{0,0,1}
    {"distance", vector({1, 1}):distance(vector({4, 5}))},
    -- expect: distance: 5
    {"tsString", vector("1 -2.5 1e3 0.1"):tsString()},
    -- expect: tsString: '1 -2.5 1000 0.1'
    {"unpack", {a:unpack()}},
    -- expect: unpack: {1,2,3}
    {"copy", a:copy()},
    -- expect: copy: v{1,2,3}
    {"copy is new", not rawequal(a:copy(), a)},
    -- expect: copy is new: true
}
for _, call in ipairs(calls) do
    echo(call[1] .. ": " .. show(call[2]))
end

echo("-- rotations")
-- expect: -- rotations
local p = vector({1, 0, 0})
for _, r in ipairs({0, 1, 2, 3, 4, -1, -2, 5}) do
    echo("(1, 0, 0) by " .. r .. ": " .. show(p:rotateByAngleId(r)))
    -- expect: (1, 0, 0) by 0: v{1,0,0}
    -- expect: (1, 0, 0) by 1: v{0,-1,0}
    -- expect: (1, 0, 0) by 2: v{-1,-0,0}
    -- expect: (1, 0, 0) by 3: v{-0,1,0}
    -- expect: (1, 0, 0) by 4: v{1,0,0}
    -- expect: (1, 0, 0) by -1: v{-0,1,0}
    -- expect: (1, 0, 0) by -2: v{-1,-0,0}
    -- expect: (1, 0, 0) by 5: v{0,-1,0}
end
echo("(1, 2, 3, 4) by 1: " .. show(vector({1, 2, 3, 4}):rotateByAngleId(1)))
-- expect: (1, 2, 3, 4) by 1: v{2,-1,3}
echo("(1, 2) by 1: " .. show(vector({1, 2}):rotateByAngleId(1)))
-- expect: (1, 2) by 1: v{2,-1}
echo("rotate2d (1, 0, 5) by pi/2: " .. show(near(vector({1, 0, 5}):rotate2d(math.pi / 2))))
-- expect: rotate2d (1, 0, 5) by pi/2: v{0,1}
echo("rotate2d (0, 2) by -pi/2: " .. show(near(vector({0, 2}):rotate2d(-math.pi / 2))))
-- expect: rotate2d (0, 2) by -pi/2: v{2,0}
echo("rotate2d (3, 4) by 0: " .. show(near(vector({3, 4}):rotate2d(0))))
-- expect: rotate2d (3, 4) by 0: v{3,4}
