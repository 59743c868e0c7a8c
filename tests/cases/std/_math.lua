-- math.round, math.mod, math.clamp.
local h = dofile("std/_show.lua")
local try, echo = h.try, h.echo

local function rows(name, list)
    for _, row in ipairs(list) do
        echo(name .. "(" .. table.concat(row, ", ") .. ") = " .. try(math[name], unpack(row)))
    end
end

rows("round", {{2.5}, {-2.5}, {2.4999}, {-0.5}, {0}, {1e300}, {-3.7}})
rows("mod", {
    {0.3, 0.1},
    {-1, 3},
    {5, 3},
    {5, -3},
    {-5, -3},
    {1, 0.1},
    {0.7, 0.1},
    {7.5, 2},
    {2, 2},
    {1e-16, 1},
    {-1e-16, 1},
    {1e-14, 1},
})
rows("clamp", {{5, 1, 10}, {-5, 1, 10}, {50, 1, 10}, {5, 10, 1}, {1, 1, 1}})
-- A zero modulus gives the runtime's not-a-number, not a hang.
local m = math.mod(1, 0)
echo("mod(1, 0) is nan: " .. tostring(m ~= m))
echo("round of a string raises: " .. tostring(not pcall(math.round, "x")))
