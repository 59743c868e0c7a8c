-- File access relative to the game directory and to the running script,
-- read-only virtual files for what only the host can see (zipped add-ons),
-- dofile and require on top of them, a clock from the host's simulation
-- time, and the Lua globals behind the public TS functions.

---@api ts: table -- The bridge to TS under grix: raw text in, raw text out
ts = _vesk_ts

do
    local native = _vesk_ts
    local type, tostring, tonumber, error, select = type, tostring, tonumber, error, select
    local unpack, setmetatable, rawget, loadstring, G = unpack, setmetatable, rawget, loadstring, _G
    local sub, find, lower, gsub, match, gmatch, byte = string.sub, string.find, string.lower, string.gsub,
        string.match, string.gmatch, string.byte
    local next, sort = next, table.sort
    local floor = math.floor
    -- Kept from load time, so that code which replaces the globals later
    -- cannot change how other code's files are found or opened.
    local io_open_hook, io_type_hook, require_hook = _vesk_io_open, _vesk_io_type, _vesk_requiresecure
    local getfilename = debug.getfilename

    local function pack(...)
        return {n = select("#", ...), ...}
    end

    -- The file of the nearest frame at or above level (1: the caller of this
    -- function's caller, as debug.getfilename counts) that has one. pcall,
    -- C functions, the library's own code and the marks PUC Lua leaves for
    -- tail calls have no file and are passed over, so "./" names mean the
    -- same on both runtimes whatever lies between.
    local function nearest_file(level)
        local file = getfilename(level + 1, true)
        return file
    end

    -- The base of "./" names: the nearest file, else the TS script running.
    local function base_file(level)
        local base = nearest_file(level + 1)
        if base == nil then
            base = native.getvar("Con::File")
        end
        if base == "" then
            return nil
        end
        return base
    end

    -- "Add-Ons/Name/" at the start of a path, as spelled there, and the name.
    local function addon_root(path)
        if path == nil then
            return nil
        end
        local root, name = match(path, "^([Aa][Dd][Dd]%-[Oo][Nn][Ss]/([^/]+)/)")
        return root, name
    end

    -- Clock ------------------------------------------------------------------

    local function sim_seconds()
        return tonumber(native.call("getSimTime")) / 1000
    end

    ---@api safe os: table -- The sandbox's os: the game's clock
    if type(os) ~= "table" then
        os = {}
    end
    ---@api os.time(): integer -- Whole seconds of the game's simulation time
    function os.time()
        return floor(sim_seconds())
    end
    ---@api os.clock(): number -- Seconds of the game's simulation time
    function os.clock()
        return sim_seconds()
    end

    -- Virtual files -----------------------------------------------------------

    local file_meta = {}
    file_meta.__index = file_meta

    local function is_file(f)
        return type(f) == "table" and rawget(f, "_is_file") == true
    end

    local not_a_file = "File:read: Not a file"

    -- Levels count from read(), which the methods and the line iterator call.
    local function check_open(f)
        if not is_file(f) then
            error(not_a_file, 4)
        end
        if not rawget(f, "_is_open") then
            error("File:read: File is closed", 4)
        end
    end

    function file_meta._init(f)
        if rawget(f, "data") == nil then
            f.data = native.call("_vesk_ReadEntireFile", f.filename)
        end
    end

    local function invalid_mode(mode)
        local shown = (type(mode) == "string" or type(mode) == "number") and ("'" .. mode .. "'")
            or ("(" .. type(mode) .. ")")
        error("File:read: Invalid mode " .. shown, 4)
    end

    local function read(f, mode)
        check_open(f)
        file_meta._init(f)
        local data, pos = f.data, f.pos
        if mode == "*n" then
            local _, run, after = match(data, "^[ \t\r\n]*()([%d%.%-e]*)()", pos)
            if run == nil or run == "" then
                return nil
            end
            f.pos = after
            return run
        elseif mode == "*a" then
            f.pos = #data + 1
            return sub(data, pos)
        elseif mode == "*l" then
            local at = find(data, "[\r\n]", pos)
            if at == nil then
                if pos > #data then
                    return nil
                end
                f.pos = #data + 1
                return sub(data, pos)
            end
            local c = sub(data, at, at)
            if c == "\n" then
                f.pos = at + 1
            elseif sub(data, at + 1, at + 1) == "\n" then
                f.pos = at + 2
            else
                return nil
            end
            return sub(data, pos, at - 1)
        elseif type(mode) == "number" then
            -- Counts are whole and never negative; past the end is the end.
            if mode ~= mode or mode < 0 then
                invalid_mode(mode)
            end
            local n = floor(mode)
            if n > #data then
                n = #data
            end
            local s = sub(data, pos, pos + n - 1)
            f.pos = pos + #s
            return s
        end
        invalid_mode(mode)
    end

    function file_meta.read(f, mode)
        return (read(f, mode))
    end

    function file_meta.lines(f)
        if not is_file(f) then
            error(not_a_file, 2)
        end
        file_meta._init(f)
        return function()
            return (read(f, "*l"))
        end
    end

    function file_meta.close(f)
        if not (is_file(f) and rawget(f, "_is_open")) then
            error("File:close: File is not open", 2)
        end
        f._is_open = false
    end

    -- Opening -------------------------------------------------------------------

    local allowed_zip_dirs = {
        ["add-ons"] = true, base = true, config = true, saves = true, screenshots = true, shaders = true,
    }

    -- The standard modes only: some C runtimes end the process on any other.
    local function valid_mode(mode)
        return mode == nil or (type(mode) == "string"
            and (match(mode, "^[rwa]%+?b?$") ~= nil or match(mode, "^[rwa]b%+$") ~= nil))
    end

    local function open_absolute(fn, mode)
        local f, msg = io_open_hook(fn, mode)
        if f then
            return f
        end
        local top
        if fn ~= "" and sub(fn, 1, 1) ~= "/" then
            top = match(fn, "^([^/]*)/") or fn
        end
        if top == nil or not allowed_zip_dirs[lower(top)] then
            return nil, "File is not in one of the allowed directories"
        end
        if native.call("isFile", fn) ~= "1" then
            return nil, msg
        end
        if mode ~= nil and mode ~= "r" and mode ~= "rb" then
            return nil, "Files in zips can only be opened in read mode"
        end
        return setmetatable({_is_file = true, _is_open = true, pos = 1, filename = fn}, file_meta)
    end

    local function io_open(fn, mode, errn)
        if type(fn) == "number" then
            fn = tostring(fn)
        elseif type(fn) ~= "string" then
            error("io.open: argument #1: file name must be a string", 2)
        end
        if not valid_mode(mode) then
            error("io.open: argument #2: invalid mode " .. (type(mode) == "string" and ("'" .. mode .. "'")
                or ("(" .. type(mode) .. ")")), 2)
        end
        if errn == nil then
            errn = 1
        elseif type(errn) ~= "number" or errn ~= errn or errn < 0 then
            error("io.open: argument #3: level must be a number of at least 0", 2)
        end
        local base = base_file(errn + 1)
        if sub(fn, 1, 1) == "." then
            if base ~= nil and sub(fn, 1, 2) == "./" then
                local path = (match(base, "^(.*/)") or "") .. sub(fn, 3)
                local f, msg = open_absolute(path, mode)
                return f, msg, path
            end
            return nil, "Invalid path", fn
        end
        local f, msg = open_absolute(fn, mode)
        return f, msg, fn
    end
    io = type(io) == "table" and io or {}
    ---@api io.open(fn: string, mode?: string): file*?, string? -- Opens a file of the game folder ("./" from the calling file), a file in a zipped add-on read-only; nil and a message when it cannot
    io.open = io_open

    ---@api io.lines(fn: string): fun(): string? -- Iterates over the lines of a file, found as io.open finds it; raises an error when it cannot be opened
    function io.lines(fn)
        local f, msg, path = io_open(fn, nil, 2)
        if not f then
            error("Error opening file '" .. tostring(path) .. "': " .. tostring(msg), 2)
        end
        return f:lines()
    end

    ---@api io.type(f: any): "file"|"closed file"|nil -- Whether f is an open or closed file, virtual files of zips included
    function io.type(f)
        if is_file(f) then
            return rawget(f, "_is_open") and "file" or "closed file"
        end
        return io_type_hook(f)
    end

    -- Running files -------------------------------------------------------------

    -- Named dofile, and never tail-called: the error trace ends at the frame
    -- of that name.
    local function dofile(fn, errn)
        if errn == nil then
            errn = 1
        elseif type(errn) ~= "number" or errn ~= errn or errn < 0 then
            error("dofile: argument #2: level must be a number of at least 0", 2)
        end
        local f, msg, path = io_open(fn, "r", errn + 1)
        if not f then
            error("Error executing file '" .. tostring(path) .. "': " .. tostring(msg), errn + 1)
        end
        local print = G.print
        if type(print) == "function" then
            print("Executing " .. path)
        end
        local content = f:read("*a")
        f:close()
        content = tostring(content)
        -- Bytecode is not checked by the runtime: crafted chunks read and
        -- write memory. Files are source text in both deliverables.
        if byte(content, 1) == 27 then
            error(path .. ":1: binary chunks are not allowed", 0)
        end
        local chunk, err = loadstring(content, "@" .. path)
        if not chunk then
            error(err, 0)
        end
        -- The chunk runs from a frame that carries its file: a chunk that
        -- ends in a tail call ("return require 'm'") loses its own frame,
        -- and "./" names are then found from this one. Named dofile, so the
        -- error trace still ends where it did.
        local dofile = loadstring("local chunk, pack = ... return pack(chunk())", "--[[" .. path .. "]]")
        local results = dofile(chunk, pack)
        return unpack(results, 1, results.n)
    end
    ---@api dofile(fn: string): any -- Runs a Lua file, found as io.open finds it, and gives its results
    G.dofile = dofile

    -- Module results by the add-on folder of the requiring file (lower case,
    -- "" outside add-ons) and module name: two add-ons may each bring a
    -- module "util", and a reload forgets one add-on's modules only.
    local require_memo = {}
    -- The folder a file was found in by require, its module path cut off
    -- ("Add-Ons/X/lib/" for "Add-Ons/X/lib/pl/utils.lua" as pl.utils), so
    -- that what it requires is looked for there too, as plain Lua's search
    -- path would find a library's siblings.
    local module_roots = {}

    local std_globals = {debug = true, io = true, os = true, package = true}

    local function memo_scope(base)
        local root = addon_root(base)
        return root and lower(root) or ""
    end

    -- The names tried for a module path, in order, each once: beside the
    -- requiring file, in the folder its own module was found in, in its
    -- add-on's folder, in the game folder, then the search path.
    local function candidates(path, base)
        local list, seen = {}, {}
        local function add(name)
            if not seen[name] then
                seen[name] = true
                list[#list + 1] = name
            end
        end
        local function folder(dir)
            add(dir .. path .. ".lua")
            add(dir .. path .. "/init.lua")
        end
        if base ~= nil then
            local dir = match(base, "^(.*/)") or ""
            seen[dir .. path .. ".lua"], seen[dir .. path .. "/init.lua"] = true, true
            list[1], list[2] = "./" .. path .. ".lua", "./" .. path .. "/init.lua"
            local root = module_roots[base]
            if root ~= nil then
                folder(root)
            end
            root = addon_root(base)
            if root ~= nil then
                folder(root)
            end
        end
        folder("")
        -- package.path of Vesk-Unsafe, or what an add-on set in the sandbox's
        -- package table: its folders go through the same file layer.
        local pkg = G.package
        local templates = type(pkg) == "table" and rawget(pkg, "path")
        if type(templates) == "string" then
            for template in gmatch(templates, "[^;]+") do
                add((gsub(gsub(template, "\\", "/"), "%?", function() return path end)))
            end
        end
        -- The runtime's module folder (package.path of vesk-env.lua), read
        -- through the same file layer, so its modules run like all others.
        folder("modules/lualib/")
        return list
    end

    -- Names this search turns into paths: letters, digits, "_", "-" and
    -- periods between them. Any other name ("a/b", "..x") would reach files
    -- by other spellings, or outside the folders: the runtime's require
    -- (vesk-env.lua) refuses it.
    local function plain_name(mod)
        return not find(mod, "[^A-Za-z0-9_%-%.]") and not find(mod, "..", 1, true)
            and sub(mod, 1, 1) ~= "." and sub(mod, -1) ~= "."
    end

    -- Level 3 from here: the file of the code that called require.
    local function probe(path)
        local f, msg, resolved = io_open(path, "r", 3)
        return f, msg, resolved
    end

    ---@api require(mod: string): any -- Runs the module mod (dots as folders: ./mod.lua, ./mod/init.lua, mod.lua, mod/init.lua) once and gives its results
    function require(mod)
        if type(mod) == "number" then
            mod = tostring(mod)
        elseif type(mod) ~= "string" then
            error("require: argument #1: module name must be a string", 2)
        end
        local base = base_file(2)
        local scope = memo_scope(base)
        local memos = require_memo[scope]
        local memo = memos and memos[mod]
        if memo then
            return unpack(memo, 1, memo.n)
        end
        -- The libraries that stand as globals are what their names load, as
        -- package.loaded makes them in plain Lua: in Vesk the sandbox's own
        -- debug, io, os and package tables, which give nothing away that
        -- the code does not already have.
        if std_globals[mod] then
            local lib = rawget(G, mod)
            if type(lib) == "table" then
                return lib
            end
        end
        if not plain_name(mod) then
            local results = pack(require_hook(mod))
            return unpack(results, 1, results.n)
        end
        local path = gsub(mod, "%.", "/")
        local list = candidates(path, base)
        local tried = {}
        for i = 1, #list do
            local f, _, resolved = probe(list[i])
            tried[i] = resolved
            if f then
                f:close()
                local suffix = sub(list[i], -9) == "/init.lua" and (path .. "/init.lua") or (path .. ".lua")
                if sub(resolved, -#suffix) == suffix then
                    module_roots[resolved] = sub(resolved, 1, #resolved - #suffix)
                end
                local results = pack(dofile(resolved, 2))
                memos = require_memo[scope]
                if memos == nil then
                    memos = {}
                    require_memo[scope] = memos
                end
                memos[mod] = results
                return unpack(results, 1, results.n)
            end
        end
        local results = pack(require_hook(mod, tried))
        return unpack(results, 1, results.n)
    end

    -- The modules that an add-on's files required, by name, sorted.
    local function addon_modules(name)
        local memos = require_memo[lower("add-ons/" .. tostring(name) .. "/")]
        local names = {}
        if memos ~= nil then
            for mod in next, memos do
                names[#names + 1] = mod
            end
            sort(names)
        end
        return names
    end
    _vesk_loaded_modules = addon_modules

    -- Forgets them, so that the add-on's reload runs them again.
    function _vesk_forget_modules(name)
        local names = addon_modules(name)
        require_memo[lower("add-ons/" .. tostring(name) .. "/")] = nil
        return names
    end

    -- _vesk_running_addon, the add-on whose file is the nearest on the stack
    -- from the caller up (as base_file finds it), or whose TS script is
    -- running, is the bridge's (init sets it before this file runs).

    -- The Lua side of the public TS functions ---------------------------------

    function _vesk_getvar(name)
        return G[name]
    end

    function _vesk_setvar(name, val)
        G[name] = val
    end

    function _vesk_eval(code)
        local chunk = loadstring(code, code)
        return chunk()
    end

    function _vesk_exec(fn)
        local results = pack(dofile(fn, 2))
        return unpack(results, 1, results.n)
    end

    -- As the stand-alone interpreter tells: a chunk whose error lies at the
    -- end of its text waits for more lines (the console's continuation).
    function _vesk_incomplete(code)
        local chunk, err = loadstring(code, "=console")
        if chunk == nil and type(err) == "string" and sub(err, -7) == "'<eof>'" then
            return 1
        end
    end

    function _vesk_smarteval(code)
        if sub(code, 1, 6) ~= "print(" and loadstring("print(" .. code .. ")", "=console") then
            code = "print(" .. code .. ")"
        end
        local chunk, err = loadstring(code, "=console")
        if chunk then
            return chunk()
        end
        G.print(err)
    end
end

_vesk_ts.call("echo", "  Executed libts.lua")
