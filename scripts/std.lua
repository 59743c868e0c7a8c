-- Helpers added to the standard tables: table utilities and a readable
-- serialiser, string splitting, trimming, escaping and indexing, whole-file
-- io, and three math functions. Prints nothing.

local type, next, select, tostring, error = type, next, select, tostring, error
local rawget, getmetatable, unpack = rawget, getmetatable, unpack
local floor, min, max = math.floor, math.min, math.max
local concat, sort, remove = table.concat, table.sort, table.remove
local sub, find, gsub, byte, rep, reverse = string.sub, string.find, string.gsub, string.byte, string.rep,
    string.reverse

-- The sandbox of the safe build removes io; the helpers still need a home.
---@api safe io: table -- The sandbox's io: the files of the game folder through open, lines, type, readfile and writefile
if type(io) ~= "table" then
    io = {}
end

-- Tables ------------------------------------------------------------------

-- Number of list elements: 1, 2, ... up to the first nil. Unlike `#`, this
-- gives the same answer on every runtime for a table with holes.
local function listlen(l)
    local n = 0
    while l[n + 1] ~= nil do
        n = n + 1
    end
    return n
end

---@api table.empty(t: table): boolean -- True when t has no key at all
function table.empty(t)
    return next(t) == nil
end

---@api table.map(f: function, ...: table): table -- f applied key by key across the tables
function table.map(f, ...)
    local ts, nt = {...}, select("#", ...)
    local out, args = {}, {}
    for k in next, ts[1] do
        for i = 1, nt do
            args[i] = ts[i][k]
        end
        out[k] = f(unpack(args, 1, nt))
    end
    return out
end

---@api table.map_list(f: function, ...: any[]): any[] -- f applied index by index across the lists
function table.map_list(f, ...)
    local ts, nt = {...}, select("#", ...)
    local out, args = {}, {}
    for k = 1, #ts[1] do
        for i = 1, nt do
            args[i] = ts[i][k]
        end
        out[k] = f(unpack(args, 1, nt))
    end
    return out
end

---@api table.swap(t: table): table -- Keys and values exchanged
function table.swap(t)
    local out = {}
    for k, v in next, t do
        out[v] = k
    end
    return out
end

---@api table.reverse(l: any[]): any[] -- A new list in reverse order
function table.reverse(l)
    local n, out = listlen(l), {}
    for i = 1, n do
        out[i] = l[n + 1 - i]
    end
    return out
end

---@api table.values(l: any[]): table<any, boolean> -- A set: each list element as a key, with the value true
function table.values(l)
    local out = {}
    for i = 1, listlen(l) do
        out[l[i]] = true
    end
    return out
end

---@api table.keys(t: table): any[] -- A list of the keys, in pairs order
function table.keys(t)
    local out, n = {}, 0
    for k in next, t do
        n = n + 1
        out[n] = k
    end
    return out
end

-- Every key a positive integer and the largest one equal to the count: the
-- keys are exactly 1..n. Where `#t` has one answer this is the same as
-- "integral keys, as many as #t"; where it has several (holes) the answer no
-- longer depends on the runtime.
local function islist(t)
    local n, top = 0, 0
    for k in next, t do
        if type(k) ~= "number" or k < 1 or k ~= floor(k) then
            return false
        end
        n = n + 1
        if k > top then
            top = k
        end
    end
    return top == n
end
---@api table.islist(t: table): boolean -- True when the keys are exactly 1 to n
table.islist = islist

---@api table.append(t: any[], ...: any[]): any[] -- Appends the elements of each further list to t and returns t
function table.append(t, ...)
    local n = #t
    for a = 1, select("#", ...) do
        local l = select(a, ...)
        -- Counted before copying, so that appending t to itself ends.
        for i = 1, listlen(l) do
            n = n + 1
            t[n] = l[i]
        end
    end
    return t
end

---@api table.join(...: table): table -- A new table with every key of every argument, later ones winning
function table.join(...)
    local out = {}
    for a = 1, select("#", ...) do
        for k, v in next, (select(a, ...)) do
            out[k] = v
        end
    end
    return out
end

---@api table.contains(t: table, s: any): boolean -- Whether any value of t equals s
function table.contains(t, s)
    for _, v in next, t do
        if v == s then
            return true
        end
    end
    return false
end

---@api table.contains_list(t: any[], s: any): boolean -- Whether any list element of t equals s
function table.contains_list(t, s)
    local i = 1
    while true do
        local v = t[i]
        if v == nil then
            return false
        elseif v == s then
            return true
        end
        i = i + 1
    end
end

---@api table.copy(t: table): table -- A shallow copy
function table.copy(t)
    local out = {}
    for k, v in next, t do
        out[k] = v
    end
    return out
end

local function copy_list(l)
    local out = {}
    for i = 1, listlen(l) do
        out[i] = l[i]
    end
    return out
end
---@api table.copy_list(l: any[]): any[] -- A shallow copy of the list
table.copy_list = copy_list

---@api table.sortcopy(t: any[], f?: fun(a: any, b: any): boolean): any[] -- A sorted copy of the list
function table.sortcopy(t, f)
    local out = copy_list(t)
    sort(out, f)
    return out
end

---@api table.removevalue(t: table, r: any) -- Removes every entry equal to r, in place
function table.removevalue(t, r)
    for k, v in next, t do
        if v == r then
            t[k] = nil
        end
    end
end

---@api table.removevalue_list(t: any[], r: any) -- Removes every list element equal to r, in place, closing the gaps
function table.removevalue_list(t, r)
    for i = #t, 1, -1 do
        if t[i] == r then
            remove(t, i)
        end
    end
end

-- Strings -----------------------------------------------------------------

local default_escapes = {
    ["\\"] = "\\\\",
    ["'"] = "\\'",
    ['"'] = '\\"',
    ["\t"] = "\\t",
    ["\r"] = "\\r",
    ["\n"] = "\\n",
    ["\0"] = "\\0",
}
-- The characters of default_escapes as one class (%z is the NUL byte).
local default_escaped = "[\\'\"\t\r\n%z]"

local default_unescapes = {
    ["\\"] = "\\",
    ["'"] = "'",
    ['"'] = '"',
    t = "\t",
    r = "\r",
    n = "\n",
    ["0"] = "\0",
}

local function escape(s, escapes)
    if escapes == nil then
        return (gsub(s, default_escaped, default_escapes))
    end
    return (gsub(s, ".", escapes))
end
---@api string.escape(s: string): string -- Backslash escapes for backslash, quotes, tab, CR, LF and NUL
string.escape = escape

---@api string.unescape(s: string, escapeChar?: string, unescapes?: table): string -- The escapes of string.escape turned back
function string.unescape(s, escapeChar, unescapes)
    escapeChar = escapeChar or "\\"
    unescapes = unescapes or default_unescapes
    if type(escapeChar) ~= "string" or #escapeChar ~= 1 then
        -- No single character equals it, so nothing is an escape.
        return sub(s, 1)
    end
    local out, n, pos = {}, 0, 1
    while true do
        local at = find(s, escapeChar, pos, true)
        if not at then
            n = n + 1
            out[n] = sub(s, pos)
            return concat(out, "", 1, n)
        end
        n = n + 1
        out[n] = sub(s, pos, at - 1)
        if at == #s then
            -- An escape character at the very end produces nothing.
            return concat(out, "", 1, n)
        end
        local c = sub(s, at + 1, at + 1)
        local r = unescapes[c]
        if r == nil then
            error("string.unescape: invalid escape sequence: '" .. escapeChar .. c .. "'")
        end
        n = n + 1
        out[n] = r
        pos = at + 2
    end
end

---@api string.split(str: string, sep?: string, noregex?: boolean): string[] -- The pieces between matches of the pattern sep (plain text when noregex); without sep the characters
function string.split(str, sep, noregex)
    if type(str) ~= "string" then
        error("string.split: argument #1: expected string, got " .. type(str), 2)
    end
    local out = {}
    if sep == nil or sep == "" then
        for i = 1, #str do
            out[i] = sub(str, i, i)
        end
        return out
    end
    if type(sep) ~= "string" then
        error("string.split: argument #2: expected string or nil, got " .. type(sep), 2)
    end
    local len = #str
    if len == 0 then
        return out
    end
    local n, start, from = 0, 1, 1
    while true do
        local a, b = find(str, sep, from, noregex)
        if not a then
            break
        end
        if b < a and (a == start or a > len) then
            -- An empty match at the start of a piece or at the end of the
            -- text separates nothing: look again one character on.
            from = a + 1
            if from > len + 1 then
                break
            end
        else
            n = n + 1
            out[n] = sub(str, start, a - 1)
            start = b + 1
            from = start
        end
    end
    out[n + 1] = sub(str, start)
    return out
end

---@api string.bytes(s: string): integer[] -- A list of the byte values
function string.bytes(s)
    local out = {}
    for i = 1, #s do
        out[i] = byte(s, i)
    end
    return out
end

---@api string.trim(s: string, ws?: string): string -- s without leading and trailing whitespace (or runs of the pattern item ws)
function string.trim(s, ws)
    ws = ws or "[ \t\r\n]"
    local _, lead = find(s, "^" .. ws .. "*")
    -- The trailing run is the leading run of the reversed text: one pass,
    -- where a search for ws*$ would retry at every position of every run.
    local _, trail = find(reverse(s), "^" .. ws .. "*")
    local last = #s - trail
    if last <= lead then
        return ""
    end
    return (sub(s, lead + 1, last))
end

---@api string.chars(s: string): fun(): string? -- Iterates over the characters
function string.chars(s)
    local i, n = 0, #s
    return function()
        i = i + 1
        if i <= n then
            return sub(s, i, i)
        end
        return nil
    end
end

-- Strings indexed by a position or a {from, to} range; string keys still
-- reach the string library.
do
    local meta = getmetatable("")
    local library = meta.__index
    meta.__index = function(s, k)
        local tk = type(k)
        if tk == "string" then
            return library[k]
        elseif tk == "number" then
            local len = #s
            if k < 0 then
                k = len + 1 + k
            end
            -- A fractional position is no position: the runtimes would
            -- round it differently.
            if k < 1 or k > len or k ~= floor(k) then
                return ""
            end
            return sub(s, k, k)
        elseif tk == "table" then
            local a, b = k[1], k[2]
            -- Whole bounds within one step beyond either end, where sub
            -- gives the same text: the runtimes convert a fraction or a huge
            -- number to an integer each in their own way.
            local edge = #s + 1
            if type(a) == "number" then
                if a ~= a then
                    return ""
                end
                a = max(-edge, min(edge, floor(a)))
            end
            if type(b) == "number" then
                if b ~= b then
                    return ""
                end
                b = max(-edge, min(edge, floor(b)))
            end
            return sub(s, a, b)
        end
        return nil
    end
end

-- The serialiser -----------------------------------------------------------

local indents = setmetatable({}, {
    __index = function(cache, level)
        local s = rep("  ", level)
        cache[level] = s
        return s
    end,
})

-- Both writers append to one buffer (out, with its count in out.n), so that
-- nothing is built by repeated concatenation.
local write_table

local function write_value(out, seen, v, level)
    local tv = type(v)
    local n = out.n + 1
    if tv == "table" then
        if seen[v] then
            out[n] = "nil --[[ already seen: " .. tostring(v) .. " ]]"
            out.n = n
        else
            seen[v] = true
            write_table(out, seen, v, level)
        end
    elseif tv == "string" then
        out[n] = "'" .. escape(v) .. "'"
        out.n = n
    elseif tv == "number" or tv == "boolean" then
        out[n] = tostring(v)
        out.n = n
    else
        out[n] = "nil --[[ cannot serialize " .. tv .. ": " .. tostring(v) .. " ]]"
        out.n = n
    end
end

local function has_own_text(t)
    local mt = getmetatable(t)
    return type(mt) == "table" and rawget(mt, "__tostring") ~= nil
end

write_table = function(out, seen, t, level)
    if has_own_text(t) then
        out.n = out.n + 1
        out[out.n] = tostring(t)
        return
    end
    local inner = indents[level + 1]
    if islist(t) then
        local count = #t
        if count == 0 then
            out.n = out.n + 1
            out[out.n] = "{}"
            return
        end
        local spread = count > 3
        if not spread then
            for i = 1, count do
                if type(rawget(t, i)) == "table" then
                    spread = true
                    break
                end
            end
        end
        local open, between, close
        if spread then
            open, between, close = "{\n" .. inner, ",\n" .. inner, ",\n" .. indents[level] .. "}"
        else
            open, between, close = "{ ", ", ", ", }"
        end
        out.n = out.n + 1
        out[out.n] = open
        for i = 1, count do
            if i > 1 then
                out.n = out.n + 1
                out[out.n] = between
            end
            write_value(out, seen, rawget(t, i), level + 1)
        end
        out.n = out.n + 1
        out[out.n] = close
        return
    end
    local bare = true
    for k in next, t do
        if type(k) ~= "string" or find(k, "[^A-Za-z0-9_]") then
            bare = false
            break
        end
    end
    out.n = out.n + 1
    out[out.n] = "{"
    for k, v in next, t do
        out.n = out.n + 1
        if bare then
            out[out.n] = "\n" .. inner .. k .. " = "
        else
            out[out.n] = "\n" .. inner .. "["
            write_value(out, seen, k, level + 1)
            out.n = out.n + 1
            out[out.n] = "] = "
        end
        write_value(out, seen, v, level + 1)
        out.n = out.n + 1
        out[out.n] = ","
    end
    out.n = out.n + 1
    out[out.n] = "\n" .. indents[level] .. "}"
end

---@api table.tostring(t: any): string -- A readable text of any value, nested tables included
function table.tostring(t)
    if type(t) ~= "table" or has_own_text(t) then
        return tostring(t)
    end
    -- The table itself is not marked: a reference back to it is written in
    -- full once more, one level down.
    local out = {n = 0}
    write_table(out, {}, t, 0)
    return concat(out, "", 1, out.n)
end

-- Whole files ----------------------------------------------------------------

-- io.open is looked up at call time (the file layer installs it later) and
-- called from here directly, so that this function is the caller it sees.
---@api io.readfile(filename: string): string?, string? -- The whole text of a file, or nil and the message
function io.readfile(filename)
    local f, err = io.open(filename, "rb")
    if not f then
        return nil, err
    end
    local data = f:read("*a")
    f:close()
    return data
end

---@api io.writefile(filename: string, data: string): boolean, string? -- Writes the whole text of a file: true, or false and the message
function io.writefile(filename, data)
    local f, err = io.open(filename, "wb")
    if not f then
        return false, err
    end
    f:write(data)
    f:close()
    return true, nil
end

-- Math ---------------------------------------------------------------------

---@api math.round(x: number): number -- x rounded half up
function math.round(x)
    return floor(x + 0.5)
end

---@api math.mod(a: number, b: number): number -- a modulo b, with the rounding noise taken away
function math.mod(a, b)
    local m = a % b
    if m == 0 or (m < 1e-15 and m > -1e-15) then
        return 0
    end
    local d = m - b
    if d < 1e-15 and d > -1e-15 then
        return 0
    end
    return m
end

---@api math.clamp(v: number, n: number, x: number): number -- v held between n and x
function math.clamp(v, n, x)
    return min(x, max(v, n))
end
