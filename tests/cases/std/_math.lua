-- math.round, math.mod, math.clamp.
local h = dofile("std/_show.lua")
local try, echo = h.try, h.echo

-- Each row is the argument list as source text, which is also its label:
-- numbers such as 1e-16 are written differently by some C libraries.
local function rows(name, list)
    for _, args in ipairs(list) do
        echo(name .. "(" .. args .. ") = " .. try(math[name], loadstring("return " .. args)()))
    end
end

rows("round", {"2.5", "-2.5", "2.4999", "-0.5", "0", "1e300", "-3.7"})
rows("mod", {
    "0.3, 0.1",
    "-1, 3",
    "5, 3",
    "5, -3",
    "-5, -3",
    "1, 0.1",
    "0.7, 0.1",
    "7.5, 2",
    "2, 2",
    "1e-16, 1",
    "-1e-16, 1",
    "0.001, 1",
})
rows("clamp", {"5, 1, 10", "-5, 1, 10", "50, 1, 10", "5, 10, 1", "1, 1, 1"})
echo("mod(1e-14, 1) is kept: " .. tostring(math.mod(1e-14, 1) == 1e-14))
-- A zero modulus gives the runtime's not-a-number, not a hang.
local m = math.mod(1, 0)
echo("mod(1, 0) is nan: " .. tostring(m ~= m))
echo("round of a string raises: " .. tostring(not pcall(math.round, "x")))
