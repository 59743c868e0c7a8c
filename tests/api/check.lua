-- Runs inside the library (luaexec) and compares what it finds with the
-- description: every name of the running Lua state that is not the runtime's
-- own must be described, every described name of this deliverable must be
-- there (and no name of the other one), with the type it is described with;
-- and every function that the guide's text names must be described.
-- Set before: apiDeliverable ("safe" or "unsafe"), apiRuntime ("luajit" or
-- "puc"), guidePages (the guide's pages, "," between). Prints "api problem: ..." lines and then "api check: ...".

local deliverable, runtime, pages = apiDeliverable, apiRuntime, guidePages
apiDeliverable, apiRuntime, guidePages = nil, nil, nil
local here = "Add-Ons/ApiCheck/"
local api = dofile(here .. "vesk-api.lua")
local standard = dofile(here .. "standard.lua")

local problems = {}
local function problem(text)
    problems[#problems + 1] = text
end

local described = {}
for _, e in ipairs(api.entries) do
    described[e.name] = e
end
local function here_too(e)
    return e.deliverable == "both" or e.deliverable == deliverable
end

-- A described type as type() would say it, or nil when it is no plain one.
local plain = {
    string = "string", number = "number", integer = "number", boolean = "boolean", table = "table",
    ["function"] = "function",
}
local function expected_type(e)
    if e.kind == "function" or e.kind == "method" then
        return "function", false
    end
    local ty, optional = e.type:match("^(.-)(%??)$")
    return plain[ty] or (ty:match("^fun%(") and "function"), optional == "?"
end

-- Names ------------------------------------------------------------------------

local expected = {}
for _, row in ipairs(standard) do
    local name, ty, rt, kept = row[1], row[2], row[3], row[4]
    if (rt == "both" or rt == runtime) and (deliverable == "unsafe" or kept) then
        expected[name] = {type = ty ~= "any" and ty or nil, what = "standard"}
    end
end
for _, e in ipairs(api.entries) do
    if not e.class and e.kind ~= "class" and here_too(e) then
        expected[e.name] = {type = (expected_type(e)), what = "described", source = e.source}
    end
end

-- What the running library has: the globals and one level of fields of the
-- global tables; private names (_vesk_ globals, grix's _ fields) are not the API.
local found = {}
for k, v in pairs(_G) do
    if type(k) == "string" and k:sub(1, 6) ~= "_vesk_" then
        found[k] = type(v)
        if type(v) == "table" and k ~= "_G" then
            for f, w in pairs(v) do
                if type(f) == "string" and not (k == "grix" and f:sub(1, 1) == "_") then
                    found[k .. "." .. f] = type(w)
                end
            end
        end
    end
end

for name, want in pairs(expected) do
    local got = found[name]
    if got == nil then
        if want.what == "described" then
            problem(name .. " is described (" .. want.source .. ") but missing")
        else
            problem(name .. " is a standard name of the runtime but missing")
        end
    elseif want.type and got ~= want.type then
        problem(name .. " is a " .. got .. ", described as " .. want.type)
    end
end
for name in pairs(found) do
    if not expected[name] then
        local e = described[name]
        if e then
            problem(name .. " is described for " .. e.deliverable .. " only but exists here")
        else
            problem(name .. " is not described")
        end
    end
end

-- Class members: described ones read from an instance, and the instance's
-- own members (its metatable's, for proxies and vectors) all described.
local instances = {
    TsObject = function()
        return grix.new("ScriptObject", {}), "meta"
    end,
    Vector = function()
        return vector({1, 2, 3, 4}), "meta"
    end,
    Schedule = function()
        return grix.schedule(1e9, function() end), "own"
    end,
}
local members = {}
for _, e in ipairs(api.entries) do
    if e.class then
        members[e.class] = members[e.class] or {}
        members[e.class][e.member] = e
    end
end
for _, e in ipairs(api.entries) do
    if e.kind == "class" then
        local make = instances[e.name]
        if not make then
            problem("the check has no instance of the class " .. e.name)
        else
            local inst, where = make()
            local own = members[e.name] or {}
            for member, m in pairs(own) do
                local ty, optional = expected_type(m)
                local got = type(inst[member])
                if here_too(m) and not (got == ty or (ty == nil and got ~= "nil") or (optional and got == "nil")) then
                    problem(m.name .. " is a " .. got .. " on an instance, described as " .. tostring(m.type or "function"))
                end
            end
            local t = where == "meta" and getmetatable(inst) or inst
            for k in pairs(t) do
                if type(k) == "string" and k:sub(1, 2) ~= "__" and not own[k] then
                    problem(e.name .. ":" .. k .. " is not described")
                end
            end
            if e.name == "Schedule" then
                inst:cancel()
            elseif e.name == "TsObject" then
                inst:delete()
            end
        end
    end
end

-- The guide -----------------------------------------------------------------------

local libs = {
    grix = true, ts = true, string = true, table = true, math = true, io = true, os = true, debug = true,
    package = true, coroutine = true, bit = true, jit = true,
}
-- Module names of the runtime, which the guide names for require.
local known = {["string.buffer"] = true}
for _, name in ipairs({"new", "clear", "isempty", "nkeys", "clone", "isarray"}) do
    known["table." .. name] = true
end
for _, row in ipairs(standard) do
    known[row[1]] = true
end
local classes = {}
for _, c in ipairs(api.classes) do
    classes[c.name:lower()] = true
end
local guide_names = 0
for page in (pages or ""):gmatch("[^,]+") do
    local text = io.readfile(here .. "guide/" .. page)
    if not text then
        problem("cannot read the guide page " .. page)
    else
        -- The prose and tables: code blocks are examples, which run anyway.
        text = text:gsub("\n```.-\n```", "\n")
        for span in text:gmatch("`([^`\n]+)`") do
            for lib, name in span:gmatch("%f[%w_]([%a_][%w_]*)[.:]([%a_][%w_]*)") do
                local full = lib .. "." .. name
                if libs[lib] and name:sub(1, 1) ~= "_" then
                    guide_names = guide_names + 1
                    local ok = described[full] or known[full]
                    -- grix.<name> also reaches the game's TS functions, and
                    -- the class tables of the type table.
                    if not ok and lib == "grix" and (grix.isFunction(name) or classes[name:lower()]) then
                        ok = true
                    end
                    if not ok then
                        problem("the guide (" .. page .. ") names " .. full .. ", which the description lacks")
                    end
                end
            end
        end
    end
end
table.sort(problems)
for _, p in ipairs(problems) do
    print("api problem: " .. p)
end
local count = 0
for _ in pairs(found) do
    count = count + 1
end
print("api check: " .. deliverable .. ", " .. count .. " names, " .. guide_names .. " named in the guide, "
    .. #problems .. " problems")
