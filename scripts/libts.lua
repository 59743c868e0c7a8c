-- File access relative to the game directory and to the running script,
-- read-only virtual files for what only the host can see (zipped add-ons),
-- dofile and require on top of them, a clock from the host's simulation
-- time, and the Lua globals behind the public TS functions.

ts = _vesk_ts

do
    local native = _vesk_ts
    local type, tostring, tonumber, error, select = type, tostring, tonumber, error, select
    local unpack, setmetatable, rawget, loadstring, G = unpack, setmetatable, rawget, loadstring, _G
    local sub, find, lower, gsub, match = string.sub, string.find, string.lower, string.gsub, string.match
    local floor = math.floor
    -- Kept from load time, so that code which replaces the globals later
    -- cannot change how other code's files are found or opened.
    local io_open_hook, io_type_hook, require_hook = _vesk_io_open, _vesk_io_type, _vesk_requiresecure
    local getfilename = debug.getfilename

    local function pack(...)
        return {n = select("#", ...), ...}
    end

    -- Clock ------------------------------------------------------------------

    local function sim_seconds()
        return tonumber(native.call("getSimTime")) / 1000
    end

    if type(os) ~= "table" then
        os = {}
    end
    function os.time()
        return floor(sim_seconds())
    end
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
        local base = getfilename(errn + 1)
        if base == nil then
            base = native.getvar("Con::File")
        end
        if base == "" then
            base = nil
        end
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
    io.open = io_open

    function io.lines(fn)
        local f, msg, path = io_open(fn, nil, 2)
        if not f then
            error("Error opening file '" .. tostring(path) .. "': " .. tostring(msg), 2)
        end
        return f:lines()
    end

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
        local text = "--[[" .. path .. "]]" .. tostring(content)
        local chunk, err = loadstring(text, text)
        if not chunk then
            error(err, 0)
        end
        local results = pack(chunk())
        return unpack(results, 1, results.n)
    end
    G.dofile = dofile

    local require_memo = {}

    -- Level 3 from here: the file of the code that called require.
    local function probe(path)
        local f, msg, resolved = io_open(path, "r", 3)
        return f, msg, resolved
    end

    function require(mod)
        if type(mod) == "number" then
            mod = tostring(mod)
        elseif type(mod) ~= "string" then
            error("require: argument #1: module name must be a string", 2)
        end
        local memo = require_memo[mod]
        if memo then
            return unpack(memo, 1, memo.n)
        end
        local path = gsub(mod, "%.", "/")
        local candidates = {"./" .. path .. ".lua", "./" .. path .. "/init.lua", path .. ".lua", path .. "/init.lua"}
        for i = 1, #candidates do
            local f, _, resolved = probe(candidates[i])
            if f then
                f:close()
                local results = pack(dofile(resolved, 2))
                require_memo[mod] = results
                return unpack(results, 1, results.n)
            end
        end
        local results = pack(require_hook(mod))
        return unpack(results, 1, results.n)
    end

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

    function _vesk_smarteval(code)
        if sub(code, 1, 6) ~= "print(" and loadstring("print(" .. code .. ")", code) then
            code = "print(" .. code .. ")"
        end
        local chunk, err = loadstring(code, code)
        if chunk then
            return chunk()
        end
        G.print(err)
    end
end

_vesk_ts.call("echo", "  Executed libts.lua")
