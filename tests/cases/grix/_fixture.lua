-- Shared by the grix cases (run with luaexec before a case's own file).

-- A value as the cases print it: strings quoted, vectors as v(...), boxes
-- as box(...), proxies in their string form, other tables by their list.
function show(v)
    local t = type(v)
    if t == "string" then
        return string.format("%q", v):gsub("\\\n", "\\n")
    elseif t ~= "table" then
        return tostring(v)
    elseif rawget(v, "_tsObjectId") then
        return tostring(v)
    elseif v.__is_vector then
        return "v(" .. table.concat(v, " ") .. ")"
    end
    local parts = {}
    for i = 1, table.maxn(v) do
        parts[i] = show(v[i])
    end
    return "{" .. table.concat(parts, ", ") .. "}"
end

-- Where an error message points: "grix/_x.lua:12" for a case file, "lib"
-- for the library script itself, "-" for no position.
local function where(msg)
    if type(msg) ~= "string" then
        return "-", show(msg)
    end
    local chunk, line, text = msg:match('^%[string "(.-)"%]:(%d+): (.*)$')
    if chunk == nil then
        -- A file run by path is named as plain Lua names it; the library's
        -- scripts by their bare file names.
        local file
        file, line, text = msg:match("^([^%s:]+%.lua):(%d+): (.*)$")
        if file == nil then
            return "-", msg
        end
        if not file:find("/", 1, true) then
            return "lib", text
        end
        return file .. ":" .. line, text
    end
    local file = chunk:match("^%-%-%[%[([^%]]+)%]%]")
    return (file or chunk) .. ":" .. line, text
end

-- Runs f protected and prints "label: " with its results, or with the
-- place and the message of its error.
function check(label, f, ...)
    local r = {n = 0}
    local function keep(ok, ...)
        r.ok, r.n = ok, select("#", ...)
        for i = 1, r.n do
            r[i] = select(i, ...)
        end
    end
    keep(pcall(f, ...))
    if not r.ok then
        local at, text = where(r[1])
        print(label .. ": error @" .. at .. " " .. text)
        return
    end
    local parts = {}
    for i = 1, r.n do
        parts[i] = show(r[i])
    end
    print(label .. ": " .. table.concat(parts, " "))
end
