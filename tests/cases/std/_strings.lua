-- The string helpers and string indexing, one line per call.
-- expect: Executing std/_strings.lua
local h = dofile("std/_show.lua")
-- expect: Executing std/_show.lua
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
-- expect: -- split
-- expect: {'a,b,c',','}: ok {'a','b','c'}
-- expect: {'a,b,',','}: ok {'a','b',''}
-- expect: {',a,,b',','}: ok {'','a','','b'}
-- expect: {'',','}: ok {}
-- expect: {''}: ok {}
-- expect: {'abc'}: ok {'a','b','c'}
-- expect: {'abc',''}: ok {'a','b','c'}
-- expect: {'a.b.c','.'}: ok {'','','','','',''}
-- expect: {'a.b.c','.',true}: ok {'a','b','c'}
-- expect: {'a%b','%',true}: ok {'a','b'}
-- expect: {'a1b22c','%d+'}: ok {'a','b','c'}
-- expect: {'key = value','%s*=%s*'}: ok {'key','value'}
-- expect: {'a, b,c',',%s*'}: ok {'a','b','c'}
-- expect: {'no separator',';'}: ok {'no separator'}
-- expect: {'xax','^x'}: ok {'','ax'}
-- expect: {'abc','x*'}: ok {'a','b','c'}
-- expect: {'a,,b',',*'}: ok {'a','b'}
-- expect: {',a',',*'}: ok {'','a'}
-- expect: {'ab cd','%f[%w]'}: ok {'ab ','cd'}
-- expect: {'ab','()'}: ok {'a','b'}

rows("bytes", string.bytes, {{"AZ\0\255"}, {""}})
-- expect: -- bytes
-- expect: {'AZ\0\255'}: ok {65,90,0,255}
-- expect: {''}: ok {}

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
-- expect: -- trim
-- expect: {' \9\13\10 a \9 b \13\10\9 '}: ok 'a \9 b'
-- expect: {'plain'}: ok 'plain'
-- expect: {' \9 '}: ok ''
-- expect: {''}: ok ''
-- expect: {'\11 a \11'}: ok '\11 a \11'
-- expect: {'xxaxbxx','x'}: ok 'axb'
-- expect: {'--a-b--','%-'}: ok 'a-b'
-- expect: {'1 a 2','%d'}: ok ' a '
-- Exactly one result, where gsub would give two.
echo("trim results: " .. select("#", string.trim(" a ")))
-- expect: trim results: 1

echo("-- chars")
-- expect: -- chars
local seen = {}
for c in string.chars("ab\0c") do
    seen[#seen + 1] = string.byte(c)
end
echo(table.concat(seen, " "))
-- expect: 97 98 0 99
local it = string.chars("")
echo(tostring(it()) .. " " .. tostring(it()))
-- expect: nil nil

echo("-- escape and unescape")
-- expect: -- escape and unescape
local all = "q'd\"b\\t\tr\rn\nz\0."
local escaped = string.escape(all)
echo(escaped)
-- expect: q\'d\"b\\t\tr\rn\nz\0.
echo("round trip: " .. tostring(string.unescape(escaped) == all))
-- expect: round trip: true
echo(string.unescape("line\\nnext \\'quoted\\' \\\\n"))
-- expect: line
-- expect: next 'quoted' \n
echo(try(string.unescape, "end\\"))
-- expect: ok 'end'
echo(try(string.escape, "a-b", {["-"] = "<dash>", ab = "never"}))
-- expect: ok 'a<dash>b'
echo(try(string.unescape, "a%-b%%", "%", {["-"] = "<dash>", ["%"] = "%"}))
-- expect: ok 'a<dash>b%'
echo(try(string.unescape, "a\\-b", "%"))
-- expect: ok 'a\92-b'
echo(try(string.unescape, "a\\nb", "ab"))
-- expect: ok 'a\92nb'

echo("-- indexing")
-- expect: -- indexing
local s = "abcdef"
local keys = {1, 6, -1, -6, 0, 7, -7, 2.5, 1e300, -1e300, math.huge,
    {2, -2}, {-3, -1}, {0, 2}, {4, 2}, {3, 100}, {-100, 1}, {1.9, 3.1}, {-1e300, 1e300}, {2}}
for _, k in ipairs(keys) do
    -- "inf" is written differently by some C libraries.
    echo((k == math.huge and "huge" or show(k)) .. ": " .. show(s[k]))
    -- expect: 1: 'a'
    -- expect: 6: 'f'
    -- expect: -1: 'f'
    -- expect: -6: 'a'
    -- expect: 0: ''
    -- expect: 7: ''
    -- expect: -7: ''
    -- expect: 2.5: ''
    -- expect: 1e+300: ''
    -- expect: -1e+300: ''
    -- expect: huge: ''
    -- expect: {2,-2}: 'bcde'
    -- expect: {-3,-1}: 'def'
    -- expect: {0,2}: 'ab'
    -- expect: {4,2}: ''
    -- expect: {3,100}: 'cdef'
    -- expect: {-100,1}: 'a'
    -- expect: {1.9,3.1}: 'abc'
    -- expect: {-1e+300,1e+300}: 'abcdef'
    -- expect: {2}: 'bcdef'
end
echo("nan: " .. show(s[0 / 0]) .. ", range with nan: " .. show(s[{0 / 0, 2}]))
-- expect: nan: '', range with nan: ''
echo("true: " .. show(s[true]) .. ", upper: " .. s:upper() .. ", split: " .. show(("a b"):split(" ")))
-- expect: true: nil, upper: ABCDEF, split: {'a','b'}
echo("len: " .. s.len(s) .. ", missing: " .. show(s.nosuch))
-- expect: len: 6, missing: nil
