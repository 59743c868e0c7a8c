-- Collects the description of the Lua API that add-ons see from the "---@api"
-- lines of the library's sources and writes, into OUTDIR:
--
--   vesk-api.lua      the description as data (what tests and tools read)
--   vesk.lua          a stub file for the Lua language server (---@meta)
--   vesk.luacheckrc   luacheck standards "vesk" and "vesk_unsafe"
--
--   lua5.1 tools/api/apigen.lua OUTDIR STANDARD.lua TYPES.lua SOURCE...
--
-- A line is "---@api [safe|unsafe] DECL -- one line of text" in Lua, the same
-- after "//" in C++; DECL is one of
--   name(param: type, opt?: type, ...: type): result, result   a function
--   Class:name(...): result                                     a method
--   name: type                                                  a value
--   class Name                                                  a class
-- with the language server's type syntax. No tag means both deliverables.
-- The format is described in docs/internals/api.md.

local outdir, standard_file, types_file = arg[1], arg[2], arg[3]
if not (outdir and standard_file and types_file and arg[4]) then
    io.stderr:write("usage: apigen.lua OUTDIR STANDARD.lua TYPES.lua SOURCE...\n")
    os.exit(2)
end

local failed = false
local function fail(where, msg)
    io.stderr:write(where .. ": " .. msg .. "\n")
    failed = true
end

local function trim(s)
    return (s:gsub("^%s+", ""):gsub("%s+$", ""))
end

-- Splits at the commas outside brackets. After a function type's "):" the
-- rest of the list is that function's results, as the language server reads it.
local function split_list(s)
    local items, depth, start, greedy = {}, 0, 1, false
    local i = 1
    while i <= #s do
        local c = s:sub(i, i)
        if c == "(" or c == "[" or c == "{" or c == "<" then
            depth = depth + 1
        elseif c == ")" or c == "]" or c == "}" or c == ">" then
            depth = depth - 1
            if depth == 0 and c == ")" and s:sub(i + 1, i + 1) == ":" then
                greedy = true
            end
        elseif c == "," and depth == 0 and not greedy then
            items[#items + 1] = trim(s:sub(start, i - 1))
            start = i + 1
        end
        i = i + 1
    end
    local last = trim(s:sub(start))
    if last ~= "" then
        items[#items + 1] = last
    end
    return items
end

-- "(params): results" from the position of the opening parenthesis.
local function parse_signature(rest, where)
    local depth, close = 0, nil
    for i = 1, #rest do
        local c = rest:sub(i, i)
        if c == "(" then
            depth = depth + 1
        elseif c == ")" then
            depth = depth - 1
            if depth == 0 then
                close = i
                break
            end
        end
    end
    if not close then
        fail(where, "unclosed parameter list")
        return {}, {}
    end
    local params = {}
    for _, p in ipairs(split_list(rest:sub(2, close - 1))) do
        local name, opt, ty = p:match("^([%a_][%w_]*)(%??)%s*:%s*(.+)$")
        if not name then
            name, ty = p:match("^(%.%.%.)%s*:%s*(.+)$")
            opt = ""
        end
        if not name then
            fail(where, "parameter '" .. p .. "' is not 'name: type'")
        else
            params[#params + 1] = {name = name, type = ty, optional = opt == "?" or name == "..."}
        end
    end
    local after = trim(rest:sub(close + 1))
    local results = {}
    if after ~= "" then
        local list = after:match("^:%s*(.+)$")
        if not list then
            fail(where, "expected ': results' after the parameters, got '" .. after .. "'")
        else
            results = split_list(list)
        end
    end
    return params, results
end

local entries, by_name = {}, {}

local function add(entry)
    local known = by_name[entry.name]
    if known then
        fail(entry.source, entry.name .. " is described twice (also at " .. known.source .. ")")
        return
    end
    by_name[entry.name] = entry
    entries[#entries + 1] = entry
end

local function parse_line(text, where)
    local body, doc = text:match("^(.-)%s+%-%-%s+(.+)$")
    if not body then
        fail(where, "an @api line ends with ' -- ' and its one line of text")
        return
    end
    local deliverable = "both"
    local tag, rest = body:match("^(%a+)%s+(.+)$")
    if tag == "safe" or tag == "unsafe" then
        deliverable, body = tag, rest
    end
    local entry = {deliverable = deliverable, doc = trim(doc), source = where}
    local class, parent = body:match("^class%s+([%a_][%w_]*)%s*:?%s*([%a_]?[%w_]*)$")
    if class then
        entry.name, entry.kind, entry.parent = class, "class", parent ~= "" and parent or nil
        return add(entry)
    end
    local name, sep = body:match("^([%a_][%w_.:]*[%w_])()")
    if not name then
        fail(where, "no name in '" .. body .. "'")
        return
    end
    rest = body:sub(sep)
    entry.name = name
    local owner, method = name:match("^([%a_][%w_]*):([%a_][%w_]*)$")
    if name:find(":", 1, true) and not owner then
        fail(where, "'" .. name .. "' is neither a name nor Class:method")
        return
    end
    if rest:sub(1, 1) == "(" then
        entry.kind = owner and "method" or "function"
        entry.params, entry.results = parse_signature(rest, where)
    else
        local ty = rest:match("^:%s*(.+)$")
        if not ty or owner then
            fail(where, "'" .. body .. "' is neither a function nor 'name: type'")
            return
        end
        entry.kind, entry.type = "value", trim(ty)
    end
    if owner then
        entry.class, entry.member = owner, method
    else
        entry.parent_name, entry.member = name:match("^(.*)%.([%a_][%w_]*)$")
    end
    add(entry)
end

for i = 4, #arg do
    local path = arg[i]
    local shown = path:match("([^/\\]+[/\\][^/\\]+)$") or path
    local n = 0
    for line in io.lines(path) do
        n = n + 1
        local text = line:match("^%s*%-%-%-@api%s+(.+)$") or line:match("^%s*//%-*@api%s+(.+)$")
        if text then
            parse_line(trim(text), shown .. ":" .. n)
        end
    end
end

-- Methods and values of a class need the class, a class member of a table
-- needs its table described or standard.
local standard = dofile(standard_file)
local std_names = {}
for _, row in ipairs(standard) do
    std_names[row[1]] = row
end
for _, e in ipairs(entries) do
    local owner = by_name[e.parent_name or ""]
    if owner and owner.kind == "class" then
        e.class, e.parent_name = e.parent_name, nil
    end
    if e.class and not (by_name[e.class] and by_name[e.class].kind == "class") then
        fail(e.source, e.name .. ": no class " .. e.class .. " is described")
    elseif e.parent_name and e.kind ~= "method" then
        local p = e.parent_name
        if not std_names[p] and not (by_name[p] and by_name[p].kind == "value" and by_name[p].type == "table") then
            fail(e.source, e.name .. ": " .. p .. " is neither a standard table nor described as 'table'")
        end
    end
end

-- The class tables of the type table: its script run with a grix that only
-- takes notes.
local classes = {}
do
    local env = {
        print = function() end,
        grix = {
            class = function(name, inherit)
                classes[#classes + 1] = {name = name, parent = inherit}
            end,
            type = function() end,
        },
    }
    local chunk = assert(loadfile(types_file))
    setfenv(chunk, env)
    chunk()
end

if failed then
    os.exit(1)
end

table.sort(entries, function(a, b)
    return a.name < b.name
end)

local function write(name, text)
    local path = outdir .. "/" .. name
    local f = assert(io.open(path, "wb"))
    f:write(text)
    f:close()
end

local header = "-- Generated by tools/api/apigen.lua from the ---@api lines of Vesk's sources. Do not edit.\n"

-- The description ---------------------------------------------------------------

local function serialize(v, indent)
    local t = type(v)
    if t == "string" then
        return string.format("%q", v)
    elseif t ~= "table" then
        return tostring(v)
    end
    local keys = {}
    for k in pairs(v) do
        keys[#keys + 1] = k
    end
    table.sort(keys, function(a, b)
        if type(a) ~= type(b) then
            return type(a) == "number"
        end
        return a < b
    end)
    local inner = indent .. "    "
    local parts = {}
    for _, k in ipairs(keys) do
        local key = type(k) == "number" and "" or ((k:match("^[%a_][%w_]*$") and k or ("[" .. string.format("%q", k) .. "]")) .. " = ")
        parts[#parts + 1] = inner .. key .. serialize(v[k], inner)
    end
    if #parts == 0 then
        return "{}"
    end
    return "{\n" .. table.concat(parts, ",\n") .. ",\n" .. indent .. "}"
end

write("vesk-api.lua", header .. "-- Format: docs/internals/api.md.\nreturn " ..
    serialize({entries = entries, classes = classes}, "") .. "\n")

-- The language server's stub -----------------------------------------------------

local function in_safe(e)
    return e.deliverable ~= "unsafe"
end
local function in_unsafe(e)
    return e.deliverable ~= "safe"
end

local function doc_of(e)
    local d = e.doc
    if e.deliverable == "unsafe" then
        d = d .. " (Vesk-Unsafe only)"
    elseif e.deliverable == "safe" then
        d = d .. " (Vesk only)"
    end
    return d
end

local stub = {"---@meta vesk", (header:gsub("^%-%- ", "-- "))}
local function emit(s)
    stub[#stub + 1] = s
end

local function function_lines(e, lhs)
    emit("")
    emit("---" .. doc_of(e))
    local names = {}
    for _, p in ipairs(e.params) do
        emit("---@param " .. p.name .. (p.optional and p.name ~= "..." and "?" or "") .. " " .. p.type)
        names[#names + 1] = p.name
    end
    for _, r in ipairs(e.results) do
        local ty = r:match("^(.-)%.%.%.$")
        emit("---@return " .. (ty and (ty .. " ...") or r))
    end
    emit("function " .. lhs .. "(" .. table.concat(names, ", ") .. ") end")
end

-- Standard names that the library changes are known to the language server
-- already; the stub holds what it adds.
local function is_standard(name)
    return std_names[name] ~= nil
end

local members = {}
for _, e in ipairs(entries) do
    local owner = e.class or (e.kind ~= "class" and e.parent_name)
    if owner then
        members[owner] = members[owner] or {}
        table.insert(members[owner], e)
    end
end

local operators = {
    Vector = {"add(Vector|number[]): Vector", "sub(Vector|number[]): Vector", "mul(Vector|number): Vector",
        "div(Vector|number): Vector", "pow(Vector|number): Vector", "unm: Vector"},
}

for _, e in ipairs(entries) do
    if e.kind == "class" then
        emit("")
        emit("---" .. doc_of(e))
        emit("---@class " .. e.name .. (e.parent and (": " .. e.parent) or ""))
        for _, op in ipairs(operators[e.name] or {}) do
            emit("---@operator " .. op)
        end
        for _, m in ipairs(members[e.name] or {}) do
            if m.kind == "value" then
                emit("---@field " .. m.member .. " " .. m.type .. " " .. doc_of(m))
            end
        end
        if e.name == "TsObject" then
            emit("---@field [string] any The object's TS fields and methods, and its class tables' members")
        elseif e.name == "Vector" then
            emit("---@field [integer] number")
        end
        emit("local " .. e.name .. " = {}")
        for _, m in ipairs(members[e.name] or {}) do
            if m.kind == "method" then
                function_lines(m, e.name .. ":" .. m.member)
            end
        end
    end
end

-- The class tables of the type table: grix.<Class> gives them, and each
-- proxy of the class sees their members.
emit("")
for _, c in ipairs(classes) do
    emit("---@class " .. c.name .. ": " .. (c.parent or "TsObject"))
end

for _, e in ipairs(entries) do
    if e.kind == "value" and e.type == "table" and not e.parent_name and not is_standard(e.name) then
        emit("")
        emit("---" .. doc_of(e))
        emit("---@class " .. e.name .. "lib")
        if e.name == "grix" then
            for _, c in ipairs(classes) do
                emit("---@field " .. c.name .. " " .. c.name)
            end
            emit("---@field [string] any A TS function, object or global of that name")
        end
        emit(e.name .. " = {}")
    end
end

for _, e in ipairs(entries) do
    if not is_standard(e.name) and e.kind ~= "class" and not e.class then
        if e.kind == "function" then
            function_lines(e, e.name)
        elseif not (e.type == "table" and not e.parent_name) then
            emit("")
            emit("---" .. doc_of(e))
            emit("---@type " .. e.type)
            emit(e.name .. " = nil")
        end
    end
end
write("vesk.lua", table.concat(stub, "\n") .. "\n")

-- The luacheck standards -----------------------------------------------------------

-- name -> {fields = {...}} for one deliverable.
local function globals_of(keep)
    local g = {}
    local function slot(path)
        local top, field = path:match("^([^.]+)%.(.+)$")
        if not top then
            g[path] = g[path] or {}
            return g[path]
        end
        g[top] = g[top] or {}
        g[top].fields = g[top].fields or {}
        g[top].fields[field] = g[top].fields[field] or {}
        return g[top].fields[field]
    end
    for _, row in ipairs(standard) do
        if keep(row) then
            local s = slot(row[1])
            if row[2] == "table" and row[1]:find(".", 1, true) then
                -- package.loaded, jit.opt: tables that code fills or reads freely.
                s.other_fields, s.read_only = true, false
            end
        end
    end
    for _, e in ipairs(entries) do
        if keep(e) and not e.class and e.kind ~= "class" then
            slot(e.name)
        end
    end
    if g.grix then
        g.grix.fields = g.grix.fields or {}
        for _, c in ipairs(classes) do
            -- Class tables are where add-ons put their methods.
            g.grix.fields[c.name] = {read_only = false, other_fields = true}
        end
    end
    return g
end

local rc = {
    (header:gsub("\n$", "")),
    "-- Luacheck standards for Vesk add-ons (docs/guide/editors.md):",
    "--   luacheck --config vesk.luacheckrc FILES          (Vesk)",
    "--   luacheck --config vesk.luacheckrc --std vesk_unsafe FILES",
    "-- TS functions and objects reached through grix.<name> are not known here:",
    "-- declare them in the file with `-- luacheck: read globals grix.<name>`",
    "-- (grix-sim --check adds the sim's TS functions as the standard vesk_host).",
    "stds.vesk = {read_globals = " .. serialize(globals_of(function(x)
        if x.deliverable then
            return in_safe(x)
        end
        return x[4]
    end), "") .. "}",
    "stds.vesk_unsafe = {read_globals = " .. serialize(globals_of(function(x)
        if x.deliverable then
            return in_unsafe(x)
        end
        return true
    end), "") .. "}",
    'std = "vesk"',
    "-- Globals an add-on defines at the top of its files are its interface to TS.",
    "allow_defined_top = true",
    "-- TS calls them (luacall), which luacheck cannot see.",
    'ignore = {"131"}',
}
write("vesk.luacheckrc", table.concat(rc, "\n") .. "\n")
