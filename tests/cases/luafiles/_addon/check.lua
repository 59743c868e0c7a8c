-- Helpers of the script cases, run first with luaexec. print writes to the
-- console whether or not the game library has defined it yet.
function print(...)
    local parts = {}
    for i = 1, select("#", ...) do
        parts[i] = tostring((select(i, ...)))
    end
    _vesk_ts.echo(table.concat(parts, " "))
end

-- Strings quoted, with quotes, backslashes, control and non-ASCII bytes as
-- \xHH (the same on every runtime, unlike %q).
function show(v)
    if type(v) == "string" then
        return '"' .. v:gsub('[%c"\\\128-\255]', function(c)
            return string.format("\\x%02X", c:byte())
        end) .. '"'
    end
    return tostring(v)
end

-- Runs code (chunk "=try") and prints "ok" and its results, or "error:" and
-- the error value.
function t(code)
    local f, err = loadstring(code, "=try")
    if not f then
        print("syntax: " .. err)
        return
    end
    local r = {n = 0}
    local function keep(ok, ...)
        r.ok, r.n = ok, select("#", ...)
        for i = 1, r.n do
            r[i] = (select(i, ...))
        end
    end
    keep(pcall(f))
    local out = {r.ok and "ok" or "error:"}
    for i = 1, r.n do
        out[#out + 1] = show(r[i])
    end
    print(table.concat(out, " "))
end
return "check loaded"
