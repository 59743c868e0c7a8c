-- math.round, math.mod, math.clamp.
-- expect: Executing std/_math.lua
local h = dofile("std/_show.lua")
-- expect: Executing std/_show.lua
local try, echo = h.try, h.echo

-- Each row is the argument list as source text, which is also its label:
-- numbers such as 1e-16 are written differently by some C libraries.
local function rows(name, list)
    for _, args in ipairs(list) do
        echo(name .. "(" .. args .. ") = " .. try(math[name], loadstring("return " .. args)()))
    end
end

rows("round", {"2.5", "-2.5", "2.4999", "-0.5", "0", "1e300", "-3.7"})
-- expect: round(2.5) = ok 3
-- expect: round(-2.5) = ok -2
-- expect: round(2.4999) = ok 2
-- expect: round(-0.5) = ok 0
-- expect: round(0) = ok 0
-- expect: round(1e300) = ok 1e+300
-- expect: round(-3.7) = ok -4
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
-- expect: mod(0.3, 0.1) = ok 0
-- expect: mod(-1, 3) = ok 2
-- expect: mod(5, 3) = ok 2
-- expect: mod(5, -3) = ok -1
-- expect: mod(-5, -3) = ok -2
-- expect: mod(1, 0.1) = ok 0
-- expect: mod(0.7, 0.1) = ok 0
-- expect: mod(7.5, 2) = ok 1.5
-- expect: mod(2, 2) = ok 0
-- expect: mod(1e-16, 1) = ok 0
-- expect: mod(-1e-16, 1) = ok 0
-- expect: mod(0.001, 1) = ok 0.001
rows("clamp", {"5, 1, 10", "-5, 1, 10", "50, 1, 10", "5, 10, 1", "1, 1, 1"})
-- expect: clamp(5, 1, 10) = ok 5
-- expect: clamp(-5, 1, 10) = ok 1
-- expect: clamp(50, 1, 10) = ok 10
-- expect: clamp(5, 10, 1) = ok 1
-- expect: clamp(1, 1, 1) = ok 1
echo("mod(1e-14, 1) is kept: " .. tostring(math.mod(1e-14, 1) == 1e-14))
-- expect: mod(1e-14, 1) is kept: true
-- A zero modulus gives the runtime's not-a-number, not a hang.
local m = math.mod(1, 0)
echo("mod(1, 0) is nan: " .. tostring(m ~= m))
-- expect: mod(1, 0) is nan: true
echo("round of a string raises: " .. tostring(not pcall(math.round, "x")))
-- expect: round of a string raises: true
