-- The base Lua environment: module paths, unload callbacks, the file name of
-- a stack frame and the formatter of error traces.

-- Relative to the game directory, which is the working directory of the host,
-- with the platform's separator: the sim on Linux opens no "modules\lualib".
do
    local sep = string.sub(package.config, 1, 1)
    local dir = "modules" .. sep .. "lualib" .. sep
    package.path = dir .. "?.lua;" .. dir .. "?" .. sep .. "init.lua;"
    package.cpath = dir .. "?." .. (sep == "\\" and "dll" or "so") .. ";"
end

-- The runtime's require, as the library's own (libts.lua) calls it last: its
-- not-found message lists the files that search tried before the runtime's
-- own, and names the line of the code that called that require. depth is
-- the number of frames between that require and this function (0 when the
-- one calls the other).
do
    local std_require, pcall, error, select, unpack, type = require, pcall, error, select, unpack, type
    local find, sub, gsub, match, gmatch, concat = string.find, string.sub, string.gsub, string.match,
        string.gmatch, table.concat

    local function pack(...)
        return {n = select("#", ...), ...}
    end

    -- Module names are words of letters, digits, "_" and "-" joined by
    -- single periods: any other name would reach a file by a second
    -- spelling ("a/b" for a.b), or outside the module folders ("..x").
    function require(name, tried, depth)
        if type(name) == "string" and (find(name, "[^A-Za-z0-9_%-%.]") or find(name, "..", 1, true)
                or sub(name, 1, 1) == "." or sub(name, -1) == ".") then
            error("require: package name contains invalid character", 3 + (type(depth) == "number" and depth or 0))
        end
        local r = pack(pcall(std_require, name))
        if r[1] then
            return unpack(r, 2, r.n)
        end
        local msg = r[2]
        local head = type(name) == "string" and ("module '" .. name .. "' not found:")
        local at = head and type(msg) == "string" and find(msg, head, 1, true)
        if not at then
            error(msg, 0)
        end
        local lines, seen = {}, {}
        if type(tried) == "table" then
            for i = 1, #tried do
                local file = tried[i]
                if not seen[file] then
                    seen[file] = true
                    lines[#lines + 1] = "\n\tno file '" .. file .. "'"
                end
            end
        end
        for line in gmatch(sub(msg, at + #head), "\n\t[^\n]*") do
            local file = match(line, "^\n\tno file '(.*)'$")
            if not (file and seen[(gsub(file, "\\", "/"))]) then
                lines[#lines + 1] = line
            end
        end
        error(head .. concat(lines), 3 + (type(depth) == "number" and depth or 0))
    end
end

-- Unload calls every value of this table once, in pairs order.
_vesk_on_unload = {}

do
    local type, tostring, tonumber, floor = type, tostring, tonumber, math.floor
    local match, find, sub, concat = string.match, string.find, string.sub, table.concat

    -- The runtime's own, kept here before the sandbox wraps the global: this
    -- function hands out file names only.
    local getinfo = debug.getinfo

    -- Files run by path are compiled under the chunk name "@<path>", so that
    -- the runtime's own messages (compile errors, errors caught by pcall)
    -- name the file as plain Lua does; a chunk named by its own text that
    -- starts with "--[[<path>]]" still tells its file. With nearest, the
    -- nearest frame from level up that has a file: pcall, C functions, code
    -- of no file and PUC Lua's marks of tail calls between are passed over.
    local function source_file(info)
        local source = info and info.source
        if type(source) ~= "string" then
            return nil
        end
        if sub(source, 1, 1) == "@" then
            return #source > 1 and sub(source, 2) or nil
        end
        return match(source, "^%-%-%[%[([^%]]+)%]%]")
    end
    local file_of = setmetatable({}, {__mode = "k"})
    -- The walk of nearest, in the bridge: its levels count as getinfo's do.
    local nearest_file = rawget(_G, "_vesk_nearest_file")
    rawset(_G, "_vesk_nearest_file", nil)

    ---@api debug.getfilename(level: integer, nearest?: boolean): string? -- The game-relative path of the Lua file of the function at that stack level (with nearest, of the nearest frame from there that has one), nil for code run from text
    function debug.getfilename(level, nearest)
        -- A level written as text counts as getinfo reads it.
        if type(level) == "string" then
            level = tonumber(level) or level
        end
        if type(level) == "number" then
            level = level + 1
        else
            nearest = false
        end
        if type(level) ~= "number" then
            return source_file(getinfo(level, "S"))
        end
        if nearest and nearest_file ~= nil and level >= 0 and level == floor(level) then
            -- Not a tail call: this frame is the one level counts from.
            local file = nearest_file(level)
            return file
        end
        while true do
            -- The file is the function's prototype's: asked once per function
            -- (false for none), as the walk of every schedule and hook would
            -- otherwise build the same strings at each level again.
            local info = getinfo(level, "f")
            if info == nil then
                return nil
            end
            local fn = info.func
            local file = false
            if fn ~= nil then
                file = file_of[fn]
                if file == nil then
                    file = source_file(getinfo(fn, "S")) or false
                    file_of[fn] = file
                end
            end
            if file or not nearest then
                return file or nil
            end
            level = level + 1
        end
    end

    -- A message the trace can start with, for any error value. Other values
    -- than strings and numbers are described by their type only: calling
    -- their __tostring here could raise or never return.
    local function message(err, shown)
        local t = type(err)
        if t == "string" then
            -- A location that no frame shows (a compile error: the chunk never
            -- ran) is the only one the author gets, so it stays.
            local where = match(err, "^([^\n]-:%d+): ")
            if where and not shown[where] then
                return err
            end
            -- Drop the "chunk:line: " prefix; the trace gives the location.
            -- A chunk named by its code ([string "..."]) may hold ": " itself
            -- (a console line like print("x: " .. nil)), so its prefix ends
            -- at the closing '"]:line: '.
            if sub(err, 1, 9) == '[string "' then
                local _, stop = find(err, '"%]:%d+: ', 10)
                if stop and stop < #err then
                    return sub(err, stop + 1)
                end
            end
            local at = find(err, ": ", 1, true)
            if at and at + 2 <= #err then
                return sub(err, at + 2)
            end
            return err
        elseif t == "number" then
            return tostring(err)
        end
        return "error value is a " .. t .. ", not a string"
    end

    -- The library's own chunks (its embedded scripts), from init.
    local library_source = rawget(_G, "_vesk_library_source") or function() return false end
    rawset(_G, "_vesk_library_source", nil)

    -- A deep stack shows this many frames at its inner end and at its outer
    -- end, with "..." between, as the runtime's own traceback does. Only
    -- frames of Lua code outside the library count, as the runtimes differ in
    -- the native frames and in the library's frames around a handler.
    local first_levels, last_levels = 12, 10

    -- The outermost level that exists, given one that does; found by doubling
    -- and halving, as walking level by level costs LuaJIT the square of the
    -- depth. Levels count from the caller, as the caller's getinfo does.
    local function outermost(level)
        level = level + 1
        local low, high = level, level * 2
        while getinfo(high, "") do
            low, high = high, high * 2
        end
        while high - low > 1 do
            local middle = floor((low + high) / 2)
            if getinfo(middle, "") then
                low = middle
            else
                high = middle
            end
        end
        return low - 1
    end

    -- crossing: the bridge's C function that runs each call from TS, whose
    -- frame is the bridge's own and is left out. skip: the number of frames
    -- of native message handlers between this function and the one that
    -- raised, which are left out too.
    --
    -- A trace that holds frames of code of add-ons (or of the console) leaves
    -- the library's frames out: they are no place an author can change. If
    -- the library is what raised (an argument check of a grix function, a
    -- conversion), the frames inside the first frame of the add-on go with
    -- them, so that the trace starts at the add-on's line that made the call,
    -- after the native handler's frame; a location of the library that no
    -- frame shows stays in the message.
    function _vesk_on_error(err, crossing, skip)
        local frames = {}
        local level, gap, resume = 2 + (type(skip) == "number" and skip or 0), nil, nil
        if getinfo(level + first_levels + last_levels, "") then
            local function counted(at)
                local info = getinfo(at + 1, "S")
                return (info.what == "Lua" or info.what == "main") and not library_source(info.source)
            end
            resume = outermost(level + first_levels + last_levels)
            local n = 0
            while resume > level and n < last_levels do
                if counted(resume) then
                    n = n + 1
                end
                resume = resume - 1
            end
            resume = resume + 1
            local at = level
            n = 0
            while at < resume and n < first_levels do
                if counted(at) then
                    n = n + 1
                end
                at = at + 1
            end
            if at < resume then
                gap = at
            end
        end
        local own_at, library_inside = nil, false
        while true do
            if level == gap then
                frames[#frames + 1] = {text = "..."}
                level = resume
            end
            local info = getinfo(level, "Slnf")
            if info == nil then
                break
            end
            local name = info.name
            if name == "dofile" then
                break
            end
            if crossing == nil or info.func ~= crossing then
                local file = debug.getfilename(level) or info.short_src
                local line = info.currentline
                local at = (line == -1 or line == nil) and "" or (tostring(line) .. ":")
                local frame = {text = tostring(file) .. ":" .. at .. " in function '" .. tostring(name) .. "'"}
                if at ~= "" then
                    frame.shown = {tostring(file) .. ":" .. line, tostring(info.short_src) .. ":" .. line}
                end
                -- PUC Lua's marks of tail calls are no code of anyone's.
                if info.what == "Lua" or info.what == "main" then
                    frame.library = library_source(info.source)
                    if not frame.library and own_at == nil then
                        own_at = #frames + 1
                    elseif frame.library and own_at == nil then
                        library_inside = true
                    end
                end
                frames[#frames + 1] = frame
            end
            level = level + 1
        end
        local lines, shown = {false}, {}
        for i = 1, #frames do
            local frame = frames[i]
            local keep = own_at == nil or not (frame.library or (library_inside and i < own_at and
                (i > 1 or crossing == nil) and frame.text ~= "..."))
            if keep then
                lines[#lines + 1] = frame.text
                if frame.shown then
                    shown[frame.shown[1]], shown[frame.shown[2]] = true, true
                end
            end
        end
        lines[1] = message(err, shown)
        return concat(lines, "\n")
    end
end

_vesk_ts.echo("  Executed vesk-env.lua")
