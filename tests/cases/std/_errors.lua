-- Errors
-- The messages of the std helpers, with the position of the line that made
-- the call (level 2) or of the helper itself (string.unescape).
local echo = _vesk_ts.echo

local function raise(f)
    local ok, err = pcall(f)
    echo(ok and "no error" or err)
end

raise(function()
    local r = string.split(nil, ",")
end)
raise(function()
    local r = string.split({}, ",")
end)
raise(function()
    local r = ("a,b"):split(5)
end)
raise(function()
    local r = string.split("a", true, true)
end)
raise(function()
    local r = string.split(12, ",")
end)

-- unescape raises at its own line, and returns nothing partial.
local ok, err = pcall(string.unescape, "ab\\xcd")
echo(tostring(ok) .. " " .. tostring(string.match(err, "^%[string \"input\"%]:%d+: (.*)$")))
ok, err = pcall(string.unescape, "a|b", "|")
echo(tostring(string.match(err, ": (string.unescape: .*)$")))
