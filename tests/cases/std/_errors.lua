-- Errors
-- The messages of the std helpers, with the position of the line that made
-- the call (level 2) or of the helper itself (string.unescape).
-- expect: Executing std/_errors.lua
local echo = _vesk_ts.echo

local function raise(f)
    local ok, err = pcall(f)
    echo(ok and "no error" or err)
end

raise(function()
    local r = string.split(nil, ",")
end)
-- expect: std/_errors.lua:13: string.split: argument #1: expected string, got nil
raise(function()
    local r = string.split({}, ",")
end)
-- expect: std/_errors.lua:17: string.split: argument #1: expected string, got table
raise(function()
    local r = ("a,b"):split(5)
end)
-- expect: std/_errors.lua:21: string.split: argument #2: expected string or nil, got number
raise(function()
    local r = string.split("a", true, true)
end)
-- expect: std/_errors.lua:25: string.split: argument #2: expected string or nil, got boolean
raise(function()
    local r = string.split(12, ",")
end)
-- expect: std/_errors.lua:29: string.split: argument #1: expected string, got number

-- unescape raises at its own line, and returns nothing partial.
local ok, err = pcall(string.unescape, "ab\\xcd")
echo(tostring(ok) .. " " .. tostring(string.match(err, "^std%.lua:%d+: (.*)$")))
-- expect: false string.unescape: invalid escape sequence: '\x'
ok, err = pcall(string.unescape, "a|b", "|")
echo(tostring(string.match(err, ": (string.unescape: .*)$")))
-- expect: string.unescape: invalid escape sequence: '|b'
