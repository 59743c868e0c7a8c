-- The string helpers and string indexing, one line per call.
local h = dofile("std/_show.lua")
local show, try, echo = h.show, h.try, h.echo

local function rows(label, f, list)
    echo("-- " .. label)
    for _, row in ipairs(list) do
        echo(show(row) .. ": " .. try(f, unpack(row, 1, table.maxn(row))))
    end
end

rows("split", string.split, {
    {"a,b,c", ","},
    {"a,b,", ","},
    {",a,,b", ","},
    {"", ","},
    {"", nil},
    {"abc"},
    {"abc", ""},
    {"a.b.c", "."},
    {"a.b.c", ".", true},
    {"a%b", "%", true},
    {"a1b22c", "%d+"},
    {"key = value", "%s*=%s*"},
    {"a, b,c", ",%s*"},
    {"no separator", ";"},
    {"xax", "^x"},
    -- Separators that can match the empty string: an empty match splits
    -- between two characters, never at the start of a piece or the end.
    {"abc", "x*"},
    {"a,,b", ",*"},
    {",a", ",*"},
    {"ab cd", "%f[%w]"},
    {"ab", "()"},
})

rows("bytes", string.bytes, {{"AZ\0\255"}, {""}})

rows("trim", string.trim, {
    {" \t\r\n a \t b \r\n\t "},
    {"plain"},
    {" \t "},
    {""},
    {"\v a \v"},
    {"xxaxbxx", "x"},
    {"--a-b--", "%-"},
    {"1 a 2", "%d"},
})
-- Exactly one result, where gsub would give two.
echo("trim results: " .. select("#", string.trim(" a ")))

echo("-- chars")
local seen = {}
for c in string.chars("ab\0c") do
    seen[#seen + 1] = string.byte(c)
end
echo(table.concat(seen, " "))
local it = string.chars("")
echo(tostring(it()) .. " " .. tostring(it()))

echo("-- escape and unescape")
local all = "q'd\"b\\t\tr\rn\nz\0."
local escaped = string.escape(all)
echo(escaped)
echo("round trip: " .. tostring(string.unescape(escaped) == all))
echo(string.unescape("line\\nnext \\'quoted\\' \\\\n"))
echo(try(string.unescape, "end\\"))
echo(try(string.escape, "a-b", {["-"] = "<dash>", ab = "never"}))
echo(try(string.unescape, "a%-b%%", "%", {["-"] = "<dash>", ["%"] = "%"}))
echo(try(string.unescape, "a\\-b", "%"))
echo(try(string.unescape, "a\\nb", "ab"))

echo("-- indexing")
local s = "abcdef"
local keys = {1, 6, -1, -6, 0, 7, -7, 2.5, 1e300, -1e300, math.huge,
    {2, -2}, {-3, -1}, {0, 2}, {4, 2}, {3, 100}, {-100, 1}, {1.9, 3.1}, {-1e300, 1e300}, {2}}
for _, k in ipairs(keys) do
    -- "inf" is written differently by some C libraries.
    echo((k == math.huge and "huge" or show(k)) .. ": " .. show(s[k]))
end
echo("nan: " .. show(s[0 / 0]) .. ", range with nan: " .. show(s[{0 / 0, 2}]))
echo("true: " .. show(s[true]) .. ", upper: " .. s:upper() .. ", split: " .. show(("a b"):split(" ")))
echo("len: " .. s.len(s) .. ", missing: " .. show(s.nosuch))
