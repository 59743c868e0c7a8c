-- The sandbox of the safe deliverable: only the allowed globals stay, files
-- open only under the game's data directories, modules load only by plain
-- names, and nothing hands out a way to native code or to the functions of
-- the libraries that are taken away.

do
    -- Everything below uses these references only: code that runs later may
    -- replace the globals and the fields of the shared library tables.
    local type, tostring, pairs, ipairs, error, select = type, tostring, pairs, ipairs, error, select
    local pcall, unpack = pcall, unpack
    local rawget, rawset, G = rawget, rawset, _G
    local byte, sub, find, lower, gsub, match, gmatch = string.byte, string.sub, string.find, string.lower,
        string.gsub, string.match, string.gmatch
    local std_io_open, std_io_type = io.open, io.type
    local std_require, std_module, std_loadstring = require, module, loadstring
    local std_getinfo, std_traceback, getfilename = debug.getinfo, debug.traceback, debug.getfilename
    local getfenv, setfenv = getfenv, setfenv
    local running = coroutine.running
    local std_package = package
    local loaded, preload, seeall = package.loaded, package.preload, package.seeall

    local function pack(...)
        return {n = select("#", ...), ...}
    end

    -- Globals ---------------------------------------------------------------

    local allowed = {
        "_G", "_vesk_ts", "_vesk_on_unload", "_vesk_on_error",
        "string", "table", "math", "coroutine", "bit",
        "pairs", "ipairs", "next", "unpack", "select",
        "error", "assert", "pcall", "xpcall",
        "type", "tostring", "tonumber",
        "loadstring",
        "getmetatable", "setmetatable",
        "rawget", "rawset", "rawequal", "rawlen",
        "module", "_VERSION",
    }
    local keep = {}
    for _, name in ipairs(allowed) do
        keep[name] = true
    end

    -- Library tables that stay reachable; every other table of package.loaded
    -- is a library taken away, which module() and require must not hand out.
    local kept_tables = {}
    for _, name in ipairs(allowed) do
        local v = rawget(G, name)
        if type(v) == "table" then
            kept_tables[v] = true
        end
    end
    local taken = {}
    for _, v in pairs(loaded) do
        if type(v) == "table" and not kept_tables[v] then
            taken[v] = true
        end
    end

    local doomed = {}
    for name in pairs(G) do
        if not keep[name] then
            doomed[#doomed + 1] = name
        end
    end
    for _, name in ipairs(doomed) do
        local v = rawget(G, name)
        if type(v) == "table" and not kept_tables[v] then
            taken[v] = true
        end
        rawset(G, name, nil)
    end

    -- Module names ----------------------------------------------------------

    local forbidden_modules = {
        ffi = true, debug = true, package = true, io = true, os = true, _vesk_ts = true,
        -- Native modules of the runtime: raw memory, and the compiler's controls.
        ["string.buffer"] = true, jit = true,
        -- LuaJIT's OpenResty line preloads these; named here so that both
        -- runtimes refuse them alike (not found is a different error).
        ["table.isempty"] = true, ["table.nkeys"] = true, ["table.clone"] = true, ["table.isarray"] = true,
        ["thread.exdata"] = true, ["thread.exdata2"] = true,
    }
    -- Whatever else the runtime preloads is native code of its own; only the
    -- two table allocators are harmless.
    for name in pairs(preload) do
        if name ~= "table.new" and name ~= "table.clear" then
            forbidden_modules[name] = true
        end
    end

    -- nil for a name that may load, else "invalid" or "disallowed".
    local function module_refusal(name)
        if find(name, "[^A-Za-z0-9_%-%.]") or find(name, "..", 1, true) or sub(name, 1, 1) == "."
            or sub(name, -1) == "." then
            return "invalid"
        end
        if forbidden_modules[name] or sub(name, 1, 4) == "jit." then
            return "disallowed"
        end
        local v = rawget(loaded, name)
        if v ~= nil and taken[v] then
            return "disallowed"
        end
        return nil
    end

    -- tried: the files that require (libts.lua) looked at first, for the
    -- not-found message. The runtime's require (vesk-env.lua) refuses the
    -- invalid names; not a tail call: it counts this frame to reach the line
    -- that called require.
    function _vesk_requiresecure(name, tried)
        if module_refusal(name) == "disallowed" then
            error("require: attempt to require disallowed module '" .. name .. "'", 3)
        end
        local results = pack(std_require(name, tried, 1))
        return unpack(results, 1, results.n)
    end

    -- module() makes its caller's environment package.loaded[name]: refused
    -- where require would refuse, so module("io") cannot return the real io.
    -- The standard function sets the environment of the function that called
    -- it, here this one; it is then passed on to the real caller.
    local function safe_module(name, ...)
        if type(name) == "number" then
            name = tostring(name)
        end
        if type(name) == "string" then
            local refusal = module_refusal(name)
            if refusal == "invalid" then
                error("module: module name contains invalid character", 2)
            elseif refusal == "disallowed" then
                error("module: attempt to use disallowed module '" .. name .. "'", 2)
            end
        end
        std_module(name, ...)
        local m = getfenv(1)
        setfenv(1, G)
        local caller = std_getinfo(2, "S")
        if caller and caller.what ~= "C" then
            setfenv(2, m)
        end
    end
    G.module = safe_module

    -- Code ------------------------------------------------------------------

    -- Precompiled chunks are not checked by the runtime: crafted bytecode
    -- reads and writes memory. Only source text is compiled.
    local binary_refused = "binary chunks are not allowed"

    local function safe_loadstring(code, chunkname)
        if type(code) == "string" then
            if byte(code, 1) == 27 then
                return nil, binary_refused
            end
        elseif type(code) ~= "number" then
            -- LuaJIT's loadstring also takes a reader function, whose pieces
            -- could be bytecode.
            error("loadstring: argument #1: code must be a string", 2)
        end
        return std_loadstring(code, chunkname)
    end
    G.loadstring = safe_loadstring

    -- The standard loader's Lua searcher, the last resort of require, loads
    -- bytecode files too: refuse those before it sees them.
    local loaders = rawget(std_package, "loaders")
    local std_lua_searcher = type(loaders) == "table" and loaders[2]
    if type(std_lua_searcher) == "function" then
        local dirsep = sub(std_package.config or "/", 1, 1)
        loaders[2] = function(name)
            if type(name) == "string" then
                local fname = gsub(name, "%.", dirsep)
                for template in gmatch(std_package.path, "[^;]+") do
                    local file = gsub(template, "%?", function() return fname end)
                    local f = std_io_open(file, "rb")
                    if f then
                        local first = f:read(1)
                        f:close()
                        if first == "\27" then
                            return "\n\tbinary chunk refused: '" .. file .. "'"
                        end
                        break
                    end
                end
            end
            return std_lua_searcher(name)
        end
    end

    -- Each coroutine resumed inside another one runs deeper on the host's C
    -- stack, and LuaJIT does not count them: a coroutine that resumes a new
    -- one of itself overflows that stack and ends the process.
    local std_resume, std_create = coroutine.resume, coroutine.create
    local max_nesting, nesting = 100, 0

    local function resumed(ok, ...)
        nesting = nesting - 1
        if not ok then
            error((...), 0)
        end
        return ...
    end

    local function safe_resume(co, ...)
        if type(co) ~= "thread" then
            return std_resume(co, ...)
        end
        if nesting >= max_nesting then
            return false, "coroutine.resume: more than " .. max_nesting .. " coroutines resumed inside each other"
        end
        nesting = nesting + 1
        return resumed(pcall(std_resume, co, ...))
    end
    coroutine.resume = safe_resume

    function coroutine.wrap(f)
        local co = std_create(f)
        return function(...)
            local r = pack(safe_resume(co, ...))
            if r[1] then
                return unpack(r, 2, r.n)
            end
            error(r[2], type(r[2]) == "string" and 2 or 0)
        end
    end

    -- Stack information -----------------------------------------------------

    -- Frames hold the functions of library code; a caller must not be able
    -- to take them, so no "func" field is ever returned. The option ">"
    -- reads a function from the stack, which PUC Lua does not check.
    local function safe_getinfo(a, b, c)
        local thread, level, what
        if type(a) == "thread" then
            thread, level, what = a, b, c
        else
            level, what = a, b
        end
        if what == nil then
            what = "Slnu"
        elseif type(what) ~= "string" or find(what, "[^SlnufL]") then
            error("debug.getinfo: invalid option '" .. (type(what) == "string" and what or type(what)) .. "'", 2)
        else
            what = gsub(what, "f", "")
        end
        -- A level written as text counts as the runtime reads it, so that
        -- it moves past this frame as well.
        if type(level) == "string" then
            level = tonumber(level) or level
        end
        -- This function's own frame is one more on the running stack.
        if type(level) == "number" and (thread == nil or thread == running()) then
            level = level + 1
        end
        local info
        if thread == nil then
            info = std_getinfo(level, what)
        else
            info = std_getinfo(thread, level, what)
        end
        if info ~= nil then
            info.func = nil
        end
        return info
    end

    -- Paths -------------------------------------------------------------------

    local rw_dirs = {["add-ons"] = true, base = true, config = true, saves = true, screenshots = true, shaders = true}
    local ro_dirs = {lualib = true}

    local forbidden_ext = {}
    for ext in gmatch("bat bin cab cmd com cpl ex_ exe gadget inf ins inx isu job jse lnk msc msi msp mst paf pif "
        .. "ps1 reg rgs scr sct shb shs u3p vb vbe vbs vbscript ws wsf wsh csh ksh out run sh action apk app command "
        .. "ipa osx prg workflow", "%S+") do
        forbidden_ext[ext] = true
    end

    -- Windows opens these devices whatever the folder and the extension.
    local devices = {con = true, prn = true, aux = true, nul = true}
    for i = 0, 9 do
        devices["com" .. i] = true
        devices["lpt" .. i] = true
    end

    local function safe_path(fn, readonly)
        fn = gsub(fn, "\\", "/")
        fn = match(fn, "^ *(.-) *$")
        local at = find(fn, "[^A-Za-z0-9_%-/ %.]")
        if at then
            return nil, "Filename '" .. fn .. "' contains invalid character '" .. sub(fn, at, at)
                .. "' at position " .. at
        end
        if sub(fn, 1, 1) == "." or find(fn, "..", 1, true) or find(fn, ":", 1, true) or sub(fn, 1, 1) == "/" then
            return nil, "Filename '" .. fn .. "' contains invalid sequence"
        end
        for part in gmatch(fn, "[^/]+") do
            -- "CON", "con.txt" and "Con .log" all name the console.
            if devices[match(match(lower(part), "^[^%.]*"), "^(.-) *$")] then
                return nil, "Filename '" .. fn .. "' contains device name '" .. part .. "'"
            end
        end
        local dir = match(fn, "^([^/]+)/")
        local ldir = dir and lower(dir)
        -- modules/lualib/ is the runtime's module folder, which require
        -- searches last: read-only like lualib/.
        local readable = readonly and (ro_dirs[ldir] or (ldir == "modules"
            and lower(match(fn, "^[^/]+/([^/]*)/") or "") == "lualib"))
        if not (ldir and (rw_dirs[ldir] or readable)) then
            return nil, "filename is in disallowed directory " .. tostring(dir)
        end
        local ext = match(fn, "%.([^%./]+)$") or ""
        if ext == "" or forbidden_ext[lower(ext)] then
            return nil, "Filename '" .. fn .. "' has disallowed extension '" .. ext .. "'"
        end
        return fn
    end

    -- The C modes only: some C runtimes end the process on any other.
    local function valid_mode(md)
        return type(md) == "string" and (match(md, "^[rwa]%+?b?$") ~= nil or match(md, "^[rwa]b%+$") ~= nil)
    end

    function _vesk_io_open(fn, md)
        if md == nil then
            md = "r"
        end
        local path, msg = safe_path(fn, md == "r" or md == "rb")
        if not path then
            return nil, msg
        end
        if not valid_mode(md) then
            return nil, "File mode " .. (type(md) == "string" and ("'" .. md .. "'") or ("of type " .. type(md)))
                .. " is not one of r, w, a with optional + and b"
        end
        return std_io_open(path, md)
    end

    function _vesk_io_type(f)
        return std_io_type(f)
    end

    ---@api safe package: table -- The sandbox's package: seeall, for module(), and config, the path separators
    ---@api safe debug: table -- The sandbox's debug: traceback, getinfo (without functions) and getfilename
    -- config is the separators, text a library reads to learn the platform.
    G.package = {seeall = seeall, config = std_package.config}
    G.debug = {traceback = std_traceback, getinfo = safe_getinfo, getfilename = getfilename}
end

_vesk_ts.echo("  Executed vesk-env-safe.lua")
