-- The Lua half of addons.cs: a game directory's add-ons written out, what a
-- pass of each loader must run in them, and the state's size.

-- One group of add-ons; a game directory holds $groups of them, named
-- "SA_<group><letter>_<kind>" so that the scan's order (lower-cased paths)
-- is the group, then the letter. lua/cs: the server entry files ("fail": the
-- Lua file raises, "syntax": the TS file does not parse); luaReq/csReq: what
-- that file forces with forceRequiredAddOn_L, by letter; client: the client
-- entry files.
local kinds = {
    {k = "a", kind = "Lua", lua = true, hook = true},
    {k = "b", kind = "Cs", cs = true},
    {k = "c", kind = "Both", lua = true, cs = true},
    {k = "d", kind = "LuaErrCs", lua = "fail", cs = true},
    {k = "e", kind = "LuaErr", lua = "fail"},
    -- Forces one that sorts after it: that one loads inside this one's turn
    -- and is skipped at its own.
    {k = "f", kind = "ReqLua", lua = true, luaReq = {"h"}},
    -- Forces one already loaded (answered at once) and a disabled one (loaded,
    -- answered "disabled").
    {k = "g", kind = "ReqCs", cs = true, csReq = {"b", "i"}},
    {k = "h", kind = "Dep", lua = true, cs = true},
    {k = "i", kind = "Off", cs = true, disabled = true, client = {lua = true}},
    {k = "j", kind = "NoDesc", lua = true, invalid = true, client = {cs = true}},
    {k = "k", kind = "Syntax", lua = true, cs = "syntax"},
    {k = "l", kind = "Client", cs = true, client = {lua = true, cs = true}},
}

local function addonName(g, kind)
    return string.format("SA_%03d%s_%s", g, kind.k, kind.kind)
end

-- The add-ons in the scan's order, then "System_ReturnToGrix" (Lua only),
-- which sorts last and loads first.
local function addons(groups)
    local list = {}
    for g = 1, groups do
        local byLetter = {}
        for _, kind in ipairs(kinds) do
            local a = setmetatable({name = addonName(g, kind), luaReqs = {}, csReqs = {}}, {__index = kind})
            byLetter[kind.k] = a
            list[#list + 1] = a
        end
        for _, kind in ipairs(kinds) do
            local a = byLetter[kind.k]
            for _, k in ipairs(kind.luaReq or {}) do a.luaReqs[#a.luaReqs + 1] = byLetter[k] end
            for _, k in ipairs(kind.csReq or {}) do a.csReqs[#a.csReqs + 1] = byLetter[k] end
        end
    end
    list[#list + 1] = {name = "System_ReturnToGrix", lua = true, luaReqs = {}, csReqs = {}}
    return list
end

local function write(path, text)
    assert(ts.call("soakWriteFile", path, text) == "1", "could not write " .. path)
end

-- The Lua entry file: forces what it needs, makes a datablock, keeps data and
-- a hook the way add-ons do, and marks its run; a failing one marks, then
-- raises from a nested function.
local function luaEntry(a)
    local t = {}
    t[#t + 1] = "local results = {}"
    for _, r in ipairs(a.luaReqs) do
        t[#t + 1] = ("results[#results + 1] = ts.call('forceRequiredAddOn_L', %q)"):format(r.name)
    end
    t[#t + 1] = ("%s_data = {name = %q, list = {}}"):format(a.name, a.name)
    t[#t + 1] = ("for i = 1, 50 do %s_data.list[i] = %q .. i end"):format(a.name, a.name)
    if a.lua == "fail" then
        t[#t + 1] = ("ts.call('soakMark', %q)"):format(a.name .. ":lua")
        t[#t + 1] = ("local function fail() error(%q, 2) end"):format(a.name .. " fails on purpose")
        t[#t + 1] = "fail()"
    else
        t[#t + 1] = ("%s_db = grix.datablock('ItemData %s_LuaData', {shapeFile = 'soak.dts', soakAddOn = 1})")
            :format(a.name, a.name)
        if a.hook then
            t[#t + 1] = ("grix.hook('%s_Hook', 'soakAddOnHooked', 'after', function(args) " ..
                "soak_hook_calls = (soak_hook_calls or 0) + 1 end)"):format(a.name)
        end
        t[#t + 1] = ("ts.call('soakMark', %q .. table.concat(results, ','))"):format(a.name .. ":lua:")
    end
    return table.concat(t, "\n")
end

local function csEntry(a)
    if a.cs == "syntax" then
        return "function " .. a.name .. "_broken( {"
    end
    local t = {"%r = \"\";"}
    for i, r in ipairs(a.csReqs) do
        t[#t + 1] = ('%%r = %%r @ "%s" @ forceRequiredAddOn_L("%s");'):format(i > 1 and "," or "", r.name)
    end
    t[#t + 1] = ("datablock ItemData(%s_CsData) { shapeFile = \"soak.dts\"; soakAddOn = 1; };"):format(a.name)
    t[#t + 1] = ("function %s_get() { return \"%s\"; }"):format(a.name, a.name)
    t[#t + 1] = ('soakMark("%s:cs:" @ %%r);'):format(a.name)
    return table.concat(t, "\n")
end

-- Writes every add-on and the saved list that enables them (the disabled one
-- at -1, the invalid one without a state).
function soak_addons_write(groups)
    local list = {}
    for _, a in ipairs(addons(tonumber(groups))) do
        local dir = "Add-Ons/" .. a.name .. "/"
        if not a.invalid then
            write(dir .. "description.txt", "Title: " .. a.name .. "\nAuthor: soak")
            list[#list + 1] = ("$AddOn__%s = %d;"):format(a.name, a.disabled and -1 or 1)
        end
        if a.lua then write(dir .. "server.lua", luaEntry(a)) end
        if a.cs then write(dir .. "server.cs", csEntry(a)) end
        if a.client and a.client.lua then
            write(dir .. "client.lua", ("ts.call('soakMark', %q)"):format(a.name .. ":clua"))
        end
        if a.client and a.client.cs then
            write(dir .. "client.cs", ('soakMark("%s:ccs");'):format(a.name))
        end
    end
    write("config/server/ADD_ON_LIST.cs", table.concat(list, "\n"))
end

-- What one pass of loadAddOns must run: the marks in order, the datablocks it
-- adds, the Lua errors it prints. With the library unloaded (loaded "0")
-- luaexec runs nothing, so only the TS entry files run.
local function serverPass(groups, loaded)
    local marks, datablocks, errors = {}, 0, 0
    local done = {}
    local run
    -- forceRequiredAddOn_L: "0" at once for one loaded in this pass; else it
    -- loads it and answers "2" for a disabled one.
    local function force(r)
        if done[r.name] then
            return "0"
        end
        run(r)
        return r.disabled and "2" or "0"
    end
    run = function(a)
        done[a.name] = true
        if a.lua and loaded then
            local results = {}
            for _, r in ipairs(a.luaReqs) do
                results[#results + 1] = force(r)
            end
            if a.lua == "fail" then
                marks[#marks + 1] = a.name .. ":lua"
                errors = errors + 1
            else
                marks[#marks + 1] = a.name .. ":lua:" .. table.concat(results, ",")
                datablocks = datablocks + 1
            end
        end
        if a.cs and a.cs ~= "syntax" then
            local results = {}
            for _, r in ipairs(a.csReqs) do
                results[#results + 1] = force(r)
            end
            marks[#marks + 1] = a.name .. ":cs:" .. table.concat(results, ",")
            datablocks = datablocks + 1
        end
    end
    local list = addons(groups)
    table.insert(list, 1, table.remove(list))
    for _, a in ipairs(list) do
        if not a.disabled and not a.invalid and not done[a.name] then
            if a.cs == "syntax" then
                done[a.name] = true
            else
                run(a)
            end
        end
    end
    return table.concat(marks, " "), datablocks, errors
end

-- What one pass of loadClientAddOns must run: every valid add-on with a
-- client file, enabled or not.
local function clientPass(groups, loaded)
    local marks = {}
    for _, a in ipairs(addons(groups)) do
        if a.client and not a.invalid then
            if a.client.lua and loaded then marks[#marks + 1] = a.name .. ":clua" end
            if a.client.cs then marks[#marks + 1] = a.name .. ":ccs" end
        end
    end
    return table.concat(marks, " ")
end

-- The expectations, one TS value each: soak_addons_expect(groups, loaded,
-- what) with what "server", "datablocks", "errors", "client", "listed" (the
-- valid add-ons the custom game list shows) or "hooks" (the hook handlers a
-- call of the hooked function runs).
function soak_addons_expect(groups, loaded, what)
    groups, loaded = tonumber(groups), loaded == "1"
    local marks, datablocks, errors = serverPass(groups, loaded)
    if what == "server" then return marks end
    if what == "datablocks" then return datablocks end
    if what == "errors" then return errors end
    if what == "client" then return clientPass(groups, loaded) end
    local listed, hooks = 0, 0
    for _, a in ipairs(addons(groups)) do
        if not a.invalid then listed = listed + 1 end
        if a.hook then hooks = hooks + 1 end
    end
    if what == "listed" then return listed end
    if what == "hooks" then return hooks end
    error("soak_addons_expect: " .. tostring(what))
end

-- The hook handlers run since the last call.
function soak_addons_hooks()
    local n = soak_hook_calls or 0
    soak_hook_calls = 0
    return n
end

-- The state's size after a full collection. LuaJIT keeps the traces it made
-- for each pass's new chunks, and the chunks' prototypes with them, until its
-- trace cache fills and is flushed: about 1 KiB a pass, bounded by the JIT's
-- own limits. They go first, so that what is measured is the library's.
function soak_addons_size()
    if jit then
        jit.flush()
    end
    collectgarbage("collect")
    collectgarbage("collect")
    return string.format("%.0f", collectgarbage("count"))
end
