-- The game object library: values between Lua and TS, object proxies with
-- class tables, the `grix` global that resolves names against TS, schedules,
-- commands, hooks and scene queries. Runs after libts.lua (the `ts` global),
-- std.lua (table.tostring) and vector.lua; may run twice, keeping its state.

local native = ts
local call, callobj, getvar, getfield, setfield, tseval =
    native.call, native.callobj, native.getvar, native.getfield, native.setfield, native.eval

local type, tostring, tonumber, error, pcall, select = type, tostring, tonumber, error, pcall, select
local rawget, rawset, setmetatable, getmetatable, unpack, next = rawget, rawset, setmetatable, getmetatable,
    unpack, next
local lower, match, find, sub, format, gsub, byte = string.lower, string.match, string.find, string.sub,
    string.format, string.gsub, string.byte
local concat, maxn = table.concat, table.maxn
local serialize = table.tostring
local vector_meta = getmetatable(vector({0}))

---@api grix: table -- The game: TS functions, objects and globals by name (grix.<name>), and the functions below
grix = type(grix) == "table" and grix or {}
local grix = grix

local function state(name, make)
    local t = rawget(grix, name)
    if t == nil then
        t = make()
        rawset(grix, name, t)
    end
    return t
end

local forceTypes = state("_forceType", function() return {} end)
local metas = state("_objectUserMetas", function() return {} end)
-- Proxies by id text and by lower-cased name, apart: TS reads a text of
-- digits as an id, never as a name, so an object named "1005" must not be
-- found as object 1005, nor the removal of object 1005 touch it.
local weak = state("_objectsWeak", function() return setmetatable({}, {__mode = "v"}) end)
local byName = state("_objectsByName", function() return setmetatable({}, {__mode = "v"}) end)
local strong = state("_objectsStrong", function() return {} end)
local schedules = state("_scheduleTable", function() return {} end)
if rawget(grix, "_scheduleNextId") == nil then
    rawset(grix, "_scheduleNextId", 1)
end
local cmds = state("_cmds", function() return {} end)
local hooks = state("_hooks", function() return {} end)
-- Package name to function name to whether the function had a parent outside
-- the package when the package last could tell (see parentExists).
local hookParents = state("_hookParents", function() return {} end)
-- What each add-on made, for its reload: per kind, the owner's lower-cased
-- folder name by the thing, a schedule by its id (see Add-on ownership below).
local owners = state("_owners", function()
    return {
        hooks = {}, cmds = {},
        schedules = {}, fields = setmetatable({}, {__mode = "k"}),
        members = setmetatable({}, {__mode = "k"}), unload = {}, names = {},
    }
end)
-- The owner of each pending schedule by its id, cleared as it fires or is
-- cancelled.
local scheduleOwners = owners.schedules
local runningAddon = _vesk_running_addon
-- call, but an answer of digits comes as their number (the bridge's; kept
-- from a first run of this file).
local callNumber = state("_callNumber", function() return rawget(_G, "_vesk_ts_callnumber") or call end)
rawset(_G, "_vesk_ts_callnumber", nil)

-- The add-on whose code is running, lower-cased (nil for none); its folder
-- name as spelled is kept for the console. level: where the walk for the
-- nearest file starts, 1 (the default) being owner's own frame; a caller
-- that knows how many frames of the library lie under it starts above them.
local ownerKeys = {}
local function owner(level)
    local name = runningAddon and runningAddon(level)
    if name == nil then
        return nil
    end
    -- Lower-cased once per spelling: an add-on makes things by the thousand.
    local key = ownerKeys[name]
    if key == nil then
        key = lower(name)
        ownerKeys[name] = key
    end
    owners.names[key] = name
    return key
end

-- Records that the running add-on made thing (of a kind of owners); for
-- fields and members, thing is the table and key the field in it.
local function own(kind, thing, key)
    local by = owner()
    local list = owners[kind]
    if key == nil then
        list[thing] = by
        return
    end
    local keys = list[thing]
    if keys == nil then
        if by == nil then
            return
        end
        keys = {}
        list[thing] = keys
    end
    keys[key] = by
end

-- Class tables note who adds each member; a member written again keeps its
-- first owner, as the table's own field it no longer passes through here.
local classMeta = state("_classMeta", function() return {} end)
classMeta.__newindex = function(class, key, value)
    rawset(class, key, value)
    if key ~= "_inherit" and key ~= "_name" then
        own("members", class, key)
    end
end

-- Conversion --------------------------------------------------------------------

local function isValidFuncName(name)
    return type(name) == "string" and find(name, "^[a-zA-Z0-9_]+$") ~= nil
end

local function isValidFuncNameNs(name)
    return type(name) == "string" and (find(name, "^[a-zA-Z0-9_]+$") ~= nil
        or find(name, "^[a-zA-Z0-9_]+::[a-zA-Z0-9_]+$") ~= nil)
end

-- The five forms name, name.field, Ns::name, name:n and Ns::name:n, told
-- apart by what follows the first identifier: the type table calls this for
-- thousands of rows at start-up, and five whole-pattern tries cost twice as much.
local function isValidFuncNameNsArgn(name)
    if type(name) ~= "string" then
        return false
    end
    local _, e = find(name, "^[a-zA-Z0-9_]+")
    if not e then
        return false
    end
    local c = byte(name, e + 1)
    if c == nil then
        return true
    elseif c == 46 then -- "."
        return find(name, "^[a-zA-Z0-9_]+$", e + 2) ~= nil
    elseif c ~= 58 then -- ":"
        return false
    elseif byte(name, e + 2) ~= 58 then
        return find(name, "^[0-9]+$", e + 2) ~= nil
    end
    local _, e2 = find(name, "^[a-zA-Z0-9_]+", e + 3)
    if not e2 then
        return false
    end
    return byte(name, e2 + 1) == nil or find(name, "^:[0-9]+$", e2 + 1) ~= nil
end

local function isTsVector(v)
    if type(v) ~= "table" then
        return false
    end
    local n = #v
    if n ~= 2 and n ~= 3 then
        return false
    end
    if v.__is_vector == true then
        return true
    end
    for i = 1, n do
        if type(rawget(v, i)) ~= "number" then
            return false
        end
    end
    return true
end

local function tsBool(text)
    return text ~= "" and text ~= "0"
end

local tsTypesByName = {
    all = -1, static = 1, environment = 2, terrain = 4, water = 16, trigger = 32, marker = 64,
    gamebase = 1024, shapebase = 2048, camera = 4096, staticshape = 8192, player = 16384, item = 32768,
    vehicle = 65536, vehicleblocker = 131072, projectile = 262144, explosion = 524288, corpse = 1048576,
    debris = 4194304, physicalzone = 8388608, staticts = 16777216, brick = 33554432, brickalways = 67108864,
    staticrendered = 134217728, damagableitem = 268435456,
}
local tsTypesByNum = {}
for name, value in next, tsTypesByName do
    tsTypesByNum[value] = name
end

local function isProxy(v)
    return type(v) == "table" and rawget(v, "_tsObjectId") ~= nil
end

-- A value that cannot cross to TS, named by the function that was given it
-- (level: the add-on's call, counted from here), else by valToTs (three
-- levels up from valToTs).
local function badValue(v, fname, i, level)
    local what = type(v)
    if fname ~= nil then
        error(fname .. ": argument #" .. i .. ": a " .. what .. " cannot be passed to TS" ..
            (what == "table" and " (only vectors, boxes and objects can)" or ""), level)
    end
    error("valToTs: could not convert " .. what, 4)
end

local function valToTs(v, fname, i, level)
    local tv = type(v)
    if tv == "string" then
        return v
    elseif tv == "number" then
        -- Not a tail call: LuaJIT abandons a trace that returns from one.
        local text = tostring(v)
        return text
    elseif tv == "nil" then
        return ""
    elseif tv == "boolean" then
        return v and "1" or "0"
    elseif tv == "table" then
        local id = rawget(v, "_tsObjectId")
        if id ~= nil then
            return id
        end
        if isTsVector(v) then
            return concat(v, " ", 1, #v)
        end
        if #v == 2 then
            local a, b = v[1], v[2]
            if isTsVector(a) and isTsVector(b) then
                return concat(a, " ", 1, #a) .. " " .. concat(b, " ", 1, #b)
            end
        end
    end
    badValue(v, fname, i, level)
end

local toTsObject

-- A component may carry a signed exponent ("1e-05", "1e+15"): TS writes small
-- and large numbers that way, so a position near zero would otherwise come
-- back as a string. tonumber still has the last word on every component.
local comp = "(%-?[0-9%.e][0-9%.e%-+]*)"
local vec3Pattern = "^" .. comp .. " " .. comp .. " " .. comp .. "$"
local box6Pattern = "^" .. comp .. " " .. comp .. " " .. comp .. " " .. comp .. " " .. comp .. " " .. comp .. "$"

local function vec3(a, b, c)
    return setmetatable({a, b, c}, vector_meta)
end

-- Converts the forced type found under key (already lower-cased), or the form.
local function fromTs(text, key)
    if key ~= nil then
        local ft = forceTypes[key]
        if ft ~= nil then
            if ft == "boolean" then
                return text ~= "" and text ~= "0"
            elseif ft == "object" then
                return toTsObject(text)
            end
            error("valFromTs: invalid force type " .. tostring(ft), 4)
        end
    end
    if text == "" then
        return nil
    end
    local n = tonumber(text)
    if n ~= nil then
        return n
    end
    -- Components that match the pattern but are no numbers ("1..2") leave
    -- the text a string: a caller gets three numbers or the text.
    local a, b, c = match(text, vec3Pattern)
    if a ~= nil then
        a, b, c = tonumber(a), tonumber(b), tonumber(c)
        if a and b and c then
            return vec3(a, b, c)
        end
        return text
    end
    local d, e, f
    a, b, c, d, e, f = match(text, box6Pattern)
    if a ~= nil then
        a, b, c, d, e, f = tonumber(a), tonumber(b), tonumber(c), tonumber(d), tonumber(e), tonumber(f)
        if a and b and c and d and e and f then
            return {vec3(a, b, c), vec3(d, e, f)}
        end
    end
    return text
end

local function valFromTs(text, name)
    if type(text) ~= "string" then
        error("valFromTs: expected string, got " .. type(text), 3)
    end
    if name ~= nil then
        name = lower(name)
    end
    local v = fromTs(text, name)
    return v
end

-- The last non-nil position of an argument list: nils inside are passed as
-- "", trailing ones are not passed at all.
local function lastArg(n, ...)
    while n > 0 and select(n, ...) == nil do
        n = n - 1
    end
    return n
end

local function arglistToTs(list, n)
    n = n or list.n or maxn(list)
    local out = {}
    for i = 1, n do
        out[i] = valToTs(list[i])
    end
    return out, n
end

-- first: the number of the function's arguments before the list.
local function argsToTs(fname, first, ...)
    local n = lastArg(select("#", ...), ...)
    local out = {...}
    for i = 1, n do
        out[i] = valToTs(out[i], fname, first + i, 5)
    end
    return out, n
end

-- The lower-cased argument keys of each name, made once: hooks and commands
-- convert every argument of every call.
local argKeys = setmetatable({}, {__index = function(cache, name)
    local prefix = lower(name) .. ":"
    local keys = setmetatable({}, {__index = function(k, i)
        local key = prefix .. i
        k[i] = key
        return key
    end})
    cache[name] = keys
    return keys
end})

-- The names that argument errors give, made once per name: a call must not
-- pay for a text it shows only when it fails.
local function nameCache(prefix, suffix)
    return setmetatable({}, {__index = function(cache, key)
        local text = prefix .. key .. suffix
        cache[key] = text
        return text
    end})
end
local methodNames, globalNames = nameCache("ts object :", "()"), nameCache("grix.", "")

local function arglistFromTs(name, list, n)
    local keys = argKeys[name]
    local out = {}
    for i = 1, n or list.n or maxn(list) do
        local text = list[i]
        if type(text) ~= "string" then
            error("valFromTs: expected string, got " .. type(text), 2)
        end
        out[i] = fromTs(text, keys[i])
    end
    return out
end

-- Whether some argument of a name has a forced type, asked of forceTypes
-- once per name and again only after grix.type changed a row: the arguments
-- of the others convert without a lookup each.
local forcedArgs = {}

local function hasForcedArgs(name)
    local known = forcedArgs[name]
    if known == nil then
        known = false
        local prefix = lower(name) .. ":"
        local len = #prefix
        for key in next, forceTypes do
            if sub(key, 1, len) == prefix then
                known = true
                break
            end
        end
        forcedArgs[name] = known
    end
    return known
end

-- One argument of a hook or command: an empty one without a forced type,
-- the most common, becomes nil.
local function argFromTs(text, key)
    if text == "" then
        if key ~= nil and forceTypes[key] ~= nil then
            return fromTs(text, key)
        end
        return nil
    elseif type(text) == "string" then
        return fromTs(text, key)
    end
    error("valFromTs: expected string, got " .. type(text), 3)
end

-- The eight arguments of a generated hook or command function, converted.
-- A name without forced types takes no lookup per argument; a number, the
-- most common text after the empty one, is read at once.
local function eightFromTs(name, a, b, c, d, e, f, g, h)
    local forced = forcedArgs[name]
    if forced == nil then
        forced = hasForcedArgs(name)
    end
    if forced then
        local k = argKeys[name]
        return argFromTs(a, k[1]), argFromTs(b, k[2]), argFromTs(c, k[3]), argFromTs(d, k[4]),
            argFromTs(e, k[5]), argFromTs(f, k[6]), argFromTs(g, k[7]), argFromTs(h, k[8])
    end
    if a == "" then a = nil else a = tonumber(a) or argFromTs(a) end
    if b == "" then b = nil else b = tonumber(b) or argFromTs(b) end
    if c == "" then c = nil else c = tonumber(c) or argFromTs(c) end
    if d == "" then d = nil else d = tonumber(d) or argFromTs(d) end
    if e == "" then e = nil else e = tonumber(e) or argFromTs(e) end
    if f == "" then f = nil else f = tonumber(f) or argFromTs(f) end
    if g == "" then g = nil else g = tonumber(g) or argFromTs(g) end
    if h == "" then h = nil else h = tonumber(h) or argFromTs(h) end
    return a, b, c, d, e, f, g, h
end

---@api grix.type(name: string, typ?: "bool"|"boolean"|"object") -- Makes what the TS function, method, global, field or callback argument name answers convert to a boolean or an object proxy; nil typ removes the row
function grix.type(name, typ)
    if typ ~= nil and typ ~= "bool" and typ ~= "boolean" and typ ~= "object" then
        error("grix.type: can only set type to 'bool' or 'object' or nil", 2)
    end
    if not isValidFuncNameNsArgn(name) then
        error("grix.type: invalid function or variable name '" .. tostring(name) .. "'", 2)
    end
    if typ == "bool" then
        typ = "boolean"
    end
    forceTypes[lower(name)] = typ
    forcedArgs = {}
end

-- Object proxies ----------------------------------------------------------------

---@api class TsObject -- The proxy of one TS object: its Lua data, its class tables' members, its TS methods (obj:method()) and fields (obj.field)
local tsObjectMeta = {}

-- A walk of the class chain ends after this many steps, so that a chain made
-- circular by direct writes to _inherit cannot hang the host.
local maxDepth = 256

-- The answers of isFunction per namespace and name, kept while the host's
-- namespace counter stands still: it moves with every function definition,
-- package change and namespace link, the only things that change them.
local cacheSequence = native.cacheSequence
local knownFunctions, knownSequence = {}, nil

local function hasMethod(ns, method)
    local sequence = cacheSequence()
    if sequence ~= knownSequence or sequence == nil then
        knownFunctions, knownSequence = {}, sequence
    end
    local known = knownFunctions[ns]
    if known == nil then
        known = {}
        knownFunctions[ns] = known
    end
    local answer = known[method]
    if answer == nil then
        answer = tsBool(call("isFunction", ns, method))
        known[method] = answer
    end
    return answer
end

-- Texts joined once: prefix .. rest, for the forced-type keys that member
-- reads and method results build on every call.
local function joinCache(prefix)
    return setmetatable({}, {__index = function(joined, rest)
        local text = prefix .. rest
        joined[rest] = text
        return text
    end})
end
local joins = setmetatable({}, {__index = function(cache, prefix)
    local joined = joinCache(prefix)
    cache[prefix] = joined
    return joined
end})
local memberSuffix = {["::"] = setmetatable({}, {__index = function(cache, key)
    local text = "::" .. lower(key)
    cache[key] = text
    return text
end}), ["."] = setmetatable({}, {__index = function(cache, key)
    local text = "." .. lower(key)
    cache[key] = text
    return text
end})}

-- The two walks of the class chain that a proxy's member read makes are
-- written out for the first eight classes, deeper ones go on in a loop: a
-- loop that goes round inside the metamethod stops LuaJIT from compiling the
-- add-on's loop around the read (a root trace ends at an inner loop), and
-- the built-in classes are at most seven deep.

-- The member key of the first class along the chain that has one, or nil.
local function classMember(class, key)
    local v
    if class == nil then return nil end
    v = rawget(class, key); if v ~= nil then return v end
    class = rawget(class, "_inherit"); if class == nil then return nil end
    v = rawget(class, key); if v ~= nil then return v end
    class = rawget(class, "_inherit"); if class == nil then return nil end
    v = rawget(class, key); if v ~= nil then return v end
    class = rawget(class, "_inherit"); if class == nil then return nil end
    v = rawget(class, key); if v ~= nil then return v end
    class = rawget(class, "_inherit"); if class == nil then return nil end
    v = rawget(class, key); if v ~= nil then return v end
    class = rawget(class, "_inherit"); if class == nil then return nil end
    v = rawget(class, key); if v ~= nil then return v end
    class = rawget(class, "_inherit"); if class == nil then return nil end
    v = rawget(class, key); if v ~= nil then return v end
    class = rawget(class, "_inherit"); if class == nil then return nil end
    v = rawget(class, key); if v ~= nil then return v end
    class = rawget(class, "_inherit"); if class == nil then return nil end
    local depth = 8
    while depth < maxDepth do
        v = rawget(class, key)
        if v ~= nil then
            return v
        end
        class = rawget(class, "_inherit")
        if class == nil then
            return nil
        end
        depth = depth + 1
    end
    return nil
end

-- The forced-type key of lkey (a member suffix) in the first class along the
-- chain that has one, or nil; the class named known (whose key has none, as
-- the caller found) is not asked again.
local function forcedKey(class, lkey, known)
    local k
    if class == nil then return nil end
    local name = class._name
    if name ~= known then
        k = joins[name][lkey]; if forceTypes[k] ~= nil then return k end
    end
    class = class._inherit; if class == nil then return nil end
    k = joins[class._name][lkey]; if forceTypes[k] ~= nil then return k end
    class = class._inherit; if class == nil then return nil end
    k = joins[class._name][lkey]; if forceTypes[k] ~= nil then return k end
    class = class._inherit; if class == nil then return nil end
    k = joins[class._name][lkey]; if forceTypes[k] ~= nil then return k end
    class = class._inherit; if class == nil then return nil end
    k = joins[class._name][lkey]; if forceTypes[k] ~= nil then return k end
    class = class._inherit; if class == nil then return nil end
    k = joins[class._name][lkey]; if forceTypes[k] ~= nil then return k end
    class = class._inherit; if class == nil then return nil end
    k = joins[class._name][lkey]; if forceTypes[k] ~= nil then return k end
    class = class._inherit; if class == nil then return nil end
    k = joins[class._name][lkey]; if forceTypes[k] ~= nil then return k end
    class = class._inherit; if class == nil then return nil end
    local depth = 8
    while depth < maxDepth do
        k = joins[class._name][lkey]
        if forceTypes[k] ~= nil then
            return k
        end
        class = class._inherit
        if class == nil then
            return nil
        end
        depth = depth + 1
    end
    return nil
end

-- The forced type of a method result or field read: the object's own class
-- first, then its ancestors along the class tables.
-- lkey: the member's suffix (memberSuffix).
local function memberFromTs(proxy, text, lkey)
    local className = rawget(proxy, "_tsClassName")
    local own = joins[className][lkey]
    if forceTypes[own] ~= nil then
        return fromTs(text, own)
    end
    return fromTs(text, forcedKey(metas[className], lkey, className))
end

toTsObject = function(text)
    if type(text) ~= "string" then
        error("toTsObject: input must be a string", 2)
    end
    local isId = find(text, "^%d+$") ~= nil
    local cache = isId and weak or byName
    -- Ids and names written as cached need no lower-casing.
    local proxy = cache[text]
    if proxy ~= nil and not rawget(proxy, "_deleted") then
        return proxy
    end
    local key = isId and text or lower(text)
    proxy = cache[key]
    if proxy ~= nil then
        if not rawget(proxy, "_deleted") then
            return proxy
        end
        cache[key] = nil
    end
    if not tsBool(call("isObject", text)) then
        return nil
    end
    -- The id first: an object already cached under it (looked up before by
    -- another name, or renamed since) keeps its one proxy. A name is cached
    -- only as the object's own name: a text that TS resolves otherwise (a
    -- path, an id with leading zeros) is asked of TS each time.
    local id = callobj(text, "getId")
    proxy = weak[id]
    if proxy ~= nil and not rawget(proxy, "_deleted") then
        if not isId and lower(rawget(proxy, "_tsName")) == key then
            byName[key] = proxy
        end
        return proxy
    end
    local class = callobj(text, "getClassName")
    local name = callobj(text, "getName")
    proxy = setmetatable({
        _tsObjectId = id, _tsName = name, _tsNamespace = class, _tsClassName = lower(class),
    }, tsObjectMeta)
    weak[id] = proxy
    if name ~= "" then
        byName[lower(name)] = proxy
    end
    return proxy
end

-- Whether a tail call leaves a level on the stack, as PUC Lua's "(tail
-- call)" does and LuaJIT's does not: error levels count it.
local tailCallLeavesLevel
do
    local function raise()
        error("", 2)
    end
    local function pass()
        return raise()
    end
    local function probe()
        pass()
    end
    tailCallLeavesLevel = select(2, pcall(probe)) == ""
end

-- The answer of a method call with up to three arguments, which go to TS
-- without a table; trailing nils are not passed. Errors are raised at the
-- add-on's call (level 3 from here, 5 from badValue: valToTs, this, the
-- caller or callFew, the add-on); fname names the method in them.
local function sendFew(self, key, fname, a, b, c)
    if not isProxy(self) then
        error("ts object method: be sure to use :func() not .func()", 3)
    end
    local id, answer = rawget(self, "_tsObjectId"), nil
    if c ~= nil then
        answer = callobj(id, key, valToTs(a, fname, 1, 5), valToTs(b, fname, 2, 5), valToTs(c, fname, 3, 5))
    elseif b ~= nil then
        answer = callobj(id, key, valToTs(a, fname, 1, 5), valToTs(b, fname, 2, 5))
    elseif a ~= nil then
        answer = callobj(id, key, valToTs(a, fname, 1, 5))
    else
        answer = callobj(id, key)
    end
    return answer
end

-- The same call with its answer converted, which a caller passes on as a
-- tail call where that leaves no level (LuaJIT): LuaJIT compiles no trace
-- that starts in a function with varargs, as the caller is, nor returns
-- from one in compiled code, and callFew takes its arguments by name.
local function callFew(self, key, fname, lkey, a, b, c)
    local v = memberFromTs(self, sendFew(self, key, fname, a, b, c), lkey)
    return v
end

-- One caller per method name: it depends on nothing else.
local methodCallers = setmetatable({}, {__index = function(callers, key)
    local fname, lkey = methodNames[key], memberSuffix["::"][key]
    local caller = function(self, a, b, c, ...)
        if select("#", ...) == 0 or lastArg(3 + select("#", ...), a, b, c, ...) <= 3 then
            if not tailCallLeavesLevel then
                return callFew(self, key, fname, lkey, a, b, c)
            end
            local v = memberFromTs(self, sendFew(self, key, fname, a, b, c), lkey)
            return v
        end
        if not isProxy(self) then
            error("ts object method: be sure to use :func() not .func()", 2)
        end
        local args, n = argsToTs(fname, 0, a, b, c, ...)
        local v = memberFromTs(self, callobj(rawget(self, "_tsObjectId"), key, unpack(args, 1, n)), lkey)
        return v
    end
    callers[key] = caller
    return caller
end})

-- The two read handlers (this and grix's) take varargs, which they never
-- get: LuaJIT then compiles no trace that starts in them, one that would be
-- made for the path taken when it was recorded (a TS call, a lookup that
-- missed) and that a caller's compiled code would have to go through on
-- every path; each is compiled into its caller's code instead. The varargs
-- are named once, in an error's call that ignores them, so that PUC Lua does
-- not make its `arg` table of them on every call.
tsObjectMeta.__index = function(proxy, key, ...)
    if rawget(proxy, "_deleted") then
        -- The proxy's own methods are found on a deleted proxy too: exists
        -- answers false, and the others raise their own message, which tells
        -- a call from a read.
        local member = tsObjectMeta[key]
        if member ~= nil then
            return member
        end
        error("ts object index: object no longer exists", 2)
    end
    local tk = type(key)
    if tk ~= "string" and tk ~= "number" then
        error("ts object index: index must be a string or number", 2, ...)
    end
    local member = tsObjectMeta[key]
    if member ~= nil then
        return member
    end
    local id, ns = rawget(proxy, "_tsObjectId"), rawget(proxy, "_tsNamespace")
    if tk == "number" then
        if not hasMethod(ns, "getObject") then
            error("ts object __index: index is number, but object does not have getObject method", 2)
        end
        return toTsObject(callobj(id, "getObject", tostring(key)))
    end
    local v = classMember(metas[rawget(proxy, "_tsClassName")], key)
    if v ~= nil then
        return v
    end
    if hasMethod(ns, key) then
        return methodCallers[key]
    end
    v = memberFromTs(proxy, getfield(id, key), memberSuffix["."][key])
    return v
end

tsObjectMeta.__newindex = function(proxy, key, value)
    if rawget(proxy, "_deleted") then
        error("ts object newindex: object no longer exists", 2)
    end
    if type(key) ~= "string" then
        error("ts object newindex: index must be a string", 2)
    end
    rawset(proxy, key, value)
    strong[rawget(proxy, "_tsObjectId")] = proxy
    own("fields", proxy, key)
end

local function checkSelf(obj, live)
    if not isProxy(obj) then
        error("ts object method: be sure to use :func() not .func()", 3)
    end
    if live and rawget(obj, "_deleted") then
        error("ts object method: object no longer exists", 3)
    end
end

---@api TsObject:set(name: string, value: any) -- Writes the TS field name of the object
function tsObjectMeta.set(obj, name, value)
    checkSelf(obj, true)
    if type(name) ~= "string" then
        error("ts object :set(): index must be a string", 2)
    end
    setfield(rawget(obj, "_tsObjectId"), name, valToTs(value))
end

tsObjectMeta.__tostring = function(obj)
    local name = rawget(obj, "_tsName")
    local text = "torque:" .. tostring(rawget(obj, "_tsNamespace")) .. ":" .. tostring(rawget(obj, "_tsObjectId"))
    if name ~= nil and name ~= "" then
        text = text .. "(" .. name .. ")"
    end
    return text
end

tsObjectMeta.__len = function(obj)
    if rawget(obj, "_deleted") then
        error("ts object __len: object no longer exists", 2)
    end
    if not hasMethod(rawget(obj, "_tsNamespace"), "getCount") then
        error("ts object __len: object has no getCount method", 2)
    end
    return tonumber(callobj(rawget(obj, "_tsObjectId"), "getCount")) or 0
end

---@api TsObject:members(): fun(): integer?, TsObject? -- Iterates over the members of a set or group: index from 0, member
function tsObjectMeta.members(obj)
    checkSelf(obj, true)
    local id, ns = rawget(obj, "_tsObjectId"), rawget(obj, "_tsNamespace")
    if not (hasMethod(ns, "getCount") and hasMethod(ns, "getObject")) then
        error("ts object :members() - Object does not have getCount and getObject methods", 2)
    end
    -- The members as they are now: a loop that deletes or adds members
    -- would otherwise ask for indexes the set no longer has. Each becomes a
    -- proxy when its turn comes, nil if it was deleted by then.
    local count = tonumber(callobj(id, "getCount")) or 0
    local ids = {}
    for i = 0, count - 1 do
        ids[i] = callobj(id, "getObject", tostring(i))
    end
    local k = -1
    return function()
        k = k + 1
        if k >= count then
            return nil
        end
        return k, toTsObject(ids[k])
    end
end

---@api TsObject:getName(): string -- The object's name, "" when it has none
function tsObjectMeta.getName(obj)
    checkSelf(obj, true)
    return rawget(obj, "_tsName")
end

---@api TsObject:getId(): integer -- The object's id
function tsObjectMeta.getId(obj)
    checkSelf(obj, true)
    return tonumber(rawget(obj, "_tsObjectId"))
end

---@api TsObject:getType(): string? -- The type name (as in the search masks) whose value is exactly the object's type bits, or nil
function tsObjectMeta.getType(obj)
    checkSelf(obj, true)
    local n = tonumber(callobj(rawget(obj, "_tsObjectId"), "getType"))
    if n == nil then
        return nil
    end
    return tsTypesByNum[n]
end

---@api TsObject:exists(): boolean -- False once the object was deleted
function tsObjectMeta.exists(obj)
    checkSelf(obj, false)
    if rawget(obj, "_deleted") then
        return false
    end
    return tsBool(call("isObject", rawget(obj, "_tsObjectId")))
end

-- Runs for every removed object, most of which never had a proxy. The cache
-- holds only proxies (tables), so a test of truth says what `== nil` says,
-- in one cheaper instruction on PUC Lua.
function _vesk_objectDeleted(id)
    local proxy = weak[id]
    if not proxy then
        return
    end
    rawset(proxy, "_deleted", true)
    strong[id] = nil
    weak[id] = nil
    local name = rawget(proxy, "_tsName")
    if name ~= "" then
        name = lower(name)
        if byName[name] == proxy then
            byName[name] = nil
        end
    end
end

local function objectInheritedMetas(className)
    local class = metas[lower(className)]
    local depth = 0
    return function()
        local current = class
        if current == nil or depth >= maxDepth then
            return nil
        end
        class = rawget(current, "_inherit")
        depth = depth + 1
        return current
    end
end

---@api grix.class(name: string, inherit?: string) -- Makes the class table of the TS class name (grix.<name>), whose members every proxy of that class and its subclasses sees; inherit names its parent
function grix.class(name, inherit)
    if not isValidFuncName(name) then
        error("grix.class: argument #1: invalid class name", 2)
    end
    if inherit ~= nil and not isValidFuncName(inherit) then
        error("grix.class: argument #2: inherit name must be a string or nil", 2)
    end
    name = lower(name)
    local class = metas[name]
    if class == nil then
        class = setmetatable({_name = name}, classMeta)
        metas[name] = class
    end
    if inherit == nil then
        return
    end
    inherit = lower(inherit)
    local parent = metas[inherit]
    if parent == nil then
        error("grix.class: argument #2: '" .. inherit .. "' is not the name of an existing class", 2)
    end
    local current = rawget(class, "_inherit")
    if current ~= nil and current ~= parent then
        error("grix.class: argument #2: class already exists and inherits a different parent.", 2)
    end
    for ancestor in objectInheritedMetas(inherit) do
        if ancestor == class then
            error("grix.class: argument #2: '" .. inherit .. "' inherits from '" .. name ..
                "', so it cannot be its parent", 2)
        end
    end
    class._inherit = parent
end

-- Global access -------------------------------------------------------------------

local tsMeta = {}

-- grix[id] by the number itself, beside the object cache, so that a lookup
-- does not format the number as text: weak, as the cache is, and a deleted
-- proxy falls through to the cache's own checks.
local byNumber = setmetatable({}, {__mode = "v"})

-- The caller of a TS function, made apart from the lookup: a function that
-- makes a closure must close its upvalues on each return, which LuaJIT's
-- compiler does not trace, so grix[id] would never be compiled.
local function globalCaller(key)
    local lkey, fname = lower(key), globalNames[key]
    return function(...)
        local args, n = argsToTs(fname, 0, ...)
        local v = fromTs(call(key, unpack(args, 1, n)), lkey)
        return v
    end
end

-- Varargs: see tsObjectMeta.__index.
tsMeta.__index = function(_, key, ...)
    local proxy = byNumber[key]
    if proxy ~= nil and not rawget(proxy, "_deleted") then
        return proxy
    end
    local member = rawget(tsMeta, key)
    if member ~= nil then
        return member
    end
    local tk = type(key)
    if tk == "number" then
        local text = tostring(key)
        proxy = toTsObject(text)
        -- Only a number that is the object's id: others (1.5, -1) TS
        -- resolves its own way, and they are asked of TS each time.
        if proxy ~= nil and rawget(proxy, "_tsObjectId") == text then
            byNumber[key] = proxy
        end
        return proxy
    elseif tk ~= "string" then
        error("ts index: index must be a string or number", 2, ...)
    end
    local class = metas[lower(key)]
    if class ~= nil then
        return class
    end
    if find(key, "::", 1, true) then
        local ns, rest = match(key, "^([^:]+)::(.+)$")
        if ns == nil then
            error("ts index: invalid name '" .. key .. "'", 2)
        end
        if not find(rest, "::", 1, true) and hasMethod(ns, rest) then
            error("ts index: can't call a namespaced function from lua", 2)
        end
        local v = fromTs(getvar(key), lower(key))
        return v
    end
    if call("isFunction", key) ~= "0" then
        return globalCaller(key)
    end
    if call("isObject", key) ~= "0" then
        return toTsObject(key)
    end
    local v = fromTs(getvar(key), lower(key))
    return v
end

-- The argument checks of the functions that hand a name or code to TS.
local function checkText(fname, i, v, what)
    local t = type(v)
    if t ~= "string" and t ~= "number" then
        error(fname .. ": argument #" .. i .. ": expected " .. what .. ", got " .. t, 3)
    end
end

---@api grix.set(name: string, value: any) -- Sets the TS global $name to value, converted to text
function grix.set(name, value)
    checkText("grix.set", 1, name, "a variable name")
    call("_vesk_set_var", name, valToTs(value, "grix.set", 2, 4))
end

---@api grix.call(name: string, ...: any): string -- Calls the TS function name and gives its answer as raw text
function grix.call(name, ...)
    checkText("grix.call", 1, name, "a function name")
    local args, n = argsToTs("grix.call", 1, ...)
    local answer = call(name, unpack(args, 1, n))
    return answer
end

---@api grix.eval(code: string): any -- Runs TS code and converts what it returns
function grix.eval(code)
    checkText("grix.eval", 1, code, "TS code")
    local v = fromTs(call("eval", code), nil)
    return v
end

---@api grix.exec(file: string): any -- Runs a TS file (the TS exec) and converts what it returns
function grix.exec(file)
    checkText("grix.exec", 1, file, "a file name")
    local v = fromTs(call("exec", file), nil)
    return v
end

---@api grix.tobool(value: any): boolean -- False for nil, false and 0; true for anything else
function grix.tobool(value)
    return not (value == nil or value == false or value == 0)
end

---@api grix.toobject(id: TsObject|integer|string): TsObject? -- The proxy of the object with that id or name, nil when there is none
function grix.toobject(id)
    if isProxy(id) then
        return id
    end
    local t = type(id)
    if t == "string" or t == "number" then
        return toTsObject(tostring(id))
    end
    error("grix.toobject: id must be a ts object, number, or string", 2)
end

---@api grix.array(name: string|number, ...: string|number): string -- The name of a TS array element: name and the indices joined by "_"
function grix.array(name, ...)
    local parts = {name, ...}
    local n = select("#", ...) + 1
    for i = 1, n do
        local t = type(parts[i])
        if t ~= "string" and t ~= "number" then
            error("grix.array: argument #" .. i .. ": expected string or number, got " .. t, 2)
        end
    end
    if n == 1 then
        return tostring(name)
    end
    return tostring(name) .. concat(parts, "_", 2, n)
end

---@api grix.isObject(obj: TsObject|integer|string): boolean -- Whether the object exists in TS
function grix.isObject(obj)
    local text
    if isProxy(obj) then
        text = rawget(obj, "_tsObjectId")
    elseif type(obj) == "number" then
        text = tostring(obj)
    elseif type(obj) == "string" then
        text = obj
    else
        error("grix.isObject: argument #1: expected torque object, number, or string", 2)
    end
    return tsBool(call("isObject", text))
end

---@api grix.isFunction(a: string, b?: string): boolean -- Whether the TS function a, or the method b of namespace a, exists
function grix.isFunction(a, b)
    if type(a) ~= "string" then
        error("grix.isFunction: argument #1: expected string", 2)
    end
    if b ~= nil then
        if type(b) ~= "string" then
            error("grix.isFunction: argument #2: expected string", 2)
        end
        return tsBool(call("isFunction", a, b))
    end
    return tsBool(call("isFunction", a))
end

-- Every argument is shown, nil included, as Lua's own print does.
local function consoleText(...)
    local n = select("#", ...)
    local pieces = {}
    for i = 1, n do
        pieces[i] = serialize((select(i, ...)))
    end
    return concat(pieces, "    ", 1, n)
end

-- A TS argument holds at most 8191 bytes: longer text goes to the host in
-- pieces, each cut at its last line break (which the host's line replaces)
-- or, in a line longer than that, at the limit, so every byte shows in order.
local pieceLimit = 8191
local function inPieces(fn, text)
    local at, n = 1, #text
    while n - at >= pieceLimit do
        local cut = match(sub(text, at, at + pieceLimit), "^.*()\n")
        if cut then
            call(fn, sub(text, at, at + cut - 2))
            at = at + cut
        else
            call(fn, sub(text, at, at + pieceLimit - 1))
            at = at + pieceLimit
        end
    end
    call(fn, sub(text, at))
end

---@api grix.echo(...: any) -- Prints its arguments on the console, tables written out, separated by four spaces; long text in pieces at line breaks
function grix.echo(...)
    inPieces("echo", consoleText(...))
end

---@api grix.talk(...: any) -- Prints like grix.echo and says the text to every player (the TS talk)
function grix.talk(...)
    local text = consoleText(...)
    inPieces("echo", text)
    inPieces("talk", text)
end

-- Object creation -------------------------------------------------------------------

local declFormats = "must be of the format: 'className', 'className name', 'className :inherit', or " ..
    "'className name:inherit'"

-- Class, name (or nil) and inherit name (or nil); nil for a bad declaration.
local function parseTsDecl(decl)
    if type(decl) ~= "string" then
        return nil
    end
    local class, name, inherit = decl, nil, nil
    if find(decl, " ", 1, true) then
        local second
        class, second = match(decl, "^([^ ]+) ([^ ]+)$")
        if class == nil then
            return nil
        end
        if find(second, ":", 1, true) then
            name, inherit = match(second, "^([^:]*):([^:]+)$")
            if name == nil then
                return nil
            end
            if name == "" then
                name = nil
            end
        else
            name = second
        end
    end
    -- TS reads a name that starts with a digit as a number ("000" names the
    -- object "0", "1e5" names it "100000"); the inherit name may be an id.
    if not isValidFuncName(class) or (name ~= nil and (not isValidFuncName(name) or find(name, "^%d")))
        or (inherit ~= nil and not isValidFuncName(inherit)) then
        return nil
    end
    return class, name, inherit
end

-- A TS string literal whose value is exactly s: every byte that could end
-- the literal or that the lexer would change is written as an escape.
local function tsLiteral(s)
    return '"' .. gsub(s, '[%c\\"\127]', function(c)
        return format("\\x%02X", byte(c))
    end) .. '"'
end

local function createTsObj(keyword, decl, props)
    local class, name, inherit = parseTsDecl(decl)
    if class == nil then
        error("grix.new/datablock: invalid decl '" .. tostring(decl) .. "'\n" .. declFormats, 3)
    end
    if type(props) ~= "table" then
        error("grix.new/datablock: properties must be a table, got " .. type(props), 3)
    end
    local fields, n = {}, 0
    for k, v in next, props do
        if not isValidFuncName(k) then
            error("grix.new/datablock: invalid property name '" .. tostring(k) .. "'", 3)
        end
        n = n + 1
        fields[n] = k .. " = " .. tsLiteral(valToTs(v, "grix." .. keyword, 2, 5)) .. ";"
    end
    local code = "return " .. keyword .. " " .. class .. "(" .. (name or "") ..
        (inherit and (":" .. inherit) or "") .. "){" .. concat(fields, "", 1, n) .. "};"
    local proxy = toTsObject(tseval(code))
    if proxy == nil then
        error("grix.new/datablock: failed to create object", 3)
    end
    return proxy
end

---@api grix.new(decl: string, props: table): TsObject -- Creates a TS object: decl is "Class", "Class name", "Class :inherit" or "Class name:inherit", props its fields
function grix.new(decl, props)
    local proxy = createTsObj("new", decl, props)
    return proxy
end

---@api grix.datablock(decl: string, props: table): TsObject -- Creates a TS datablock, with decl and props as grix.new
function grix.datablock(decl, props)
    local proxy = createTsObj("datablock", decl, props)
    return proxy
end

-- Schedules --------------------------------------------------------------------

---@api class Schedule -- A scheduled call of grix.schedule
---@api Schedule.handle: integer -- The TS schedule's event id
---@api Schedule.callback: function -- The function that the event calls
---@api Schedule.args: table -- The arguments it is called with, their count in args.n
---@api Schedule:cancel() -- Cancels the call if it has not run yet
---@api grix.schedule(time: number, callback: function, ...: any): Schedule -- Calls callback with the arguments after time milliseconds of game time
function grix.schedule(time, callback, ...)
    local tt = type(time)
    if tt ~= "number" and (tt ~= "string" or tonumber(time) == nil) then
        error("grix.schedule: argument #1: expected a delay in milliseconds, got " ..
            (tt == "string" and ("'" .. time .. "'") or tt), 2)
    end
    if type(callback) ~= "function" then
        error("grix.schedule: argument #2: expected a function, got " .. type(callback), 2)
    end
    local id = rawget(grix, "_scheduleNextId")
    rawset(grix, "_scheduleNextId", id + 1)
    local args = {n = select("#", ...), ...}
    local record = {
        callback = callback, args = args,
        handle = tonumber(callNumber("schedule", time, "0", "_vesk_schedule_fire", id)),
        cancel = function(self)
            if type(self) ~= "table" or self.handle == nil then
                error("schedule:cancel() - invalid object", 2)
            end
            call("cancel", self.handle)
            if schedules[id] == self then
                schedules[id] = nil
                scheduleOwners[id] = nil
            end
        end,
    }
    schedules[id] = record
    -- The walk starts at the caller: owner (1) and this function (2) have
    -- no file. Not a tail call, so the frames are there on both runtimes.
    local by = owner(3)
    if by ~= nil then
        scheduleOwners[id] = by
    end
    return record
end

function _vesk_schedule_callback(id)
    local n = tonumber(id)
    local record = n and schedules[n]
    if not record then
        error("_ts_schedule_callback: no schedule with id " .. tostring(id), 1)
    end
    schedules[n] = nil
    scheduleOwners[n] = nil
    local args = record.args
    record.callback(unpack(args, 1, args.n))
end

-- Commands -----------------------------------------------------------------------

local ARGS = "%a,%b,%c,%d,%e,%f,%g,%h"

local function addCmd(cmd, handler)
    if not isValidFuncName(cmd) then
        error("addCmd: invalid function name '" .. tostring(cmd) .. "'", 1)
    end
    if type(handler) ~= "function" then
        -- Levels: addCmd, defineCmd, grix.serverCmd or grix.clientCmd, its caller.
        error("addCmd: the handler of '" .. cmd .. "' must be a function, got " .. type(handler), 4)
    end
    cmds[cmd] = handler
    own("cmds", cmd)
    -- The bridge is called directly, as the hooks call it (see hookCall).
    tseval("function " .. cmd .. "(%cl," .. ARGS .. "){if($_vesk_active)_vesk_luacall(\"_vesk_process_cmd\",\"" ..
        cmd .. "\",%cl," .. ARGS .. ");}")
end

local function defineCmd(prefix, name, handler)
    local t = type(name)
    if (t ~= "string" and t ~= "number") or not isValidFuncName(prefix .. name) then
        error("grix." .. prefix .. ": argument #1: invalid command name '" .. tostring(name) .. "'", 3)
    end
    if type(handler) ~= "function" then
        error("grix." .. prefix .. ": argument #2: expected a function, got " .. type(handler), 3)
    end
    -- A name that is no text fails like a bad name, shown as it would print.
    local full = prefix .. ((t == "string" or t == "number") and name or (" " .. tostring(name)))
    addCmd(full, handler)
end

---@api grix.serverCmd(name: string, handler: fun(client: TsObject?, ...: any)) -- Defines the server command name (TS serverCmd<name>); handler gets the client and the arguments, converted
function grix.serverCmd(name, handler)
    defineCmd("serverCmd", name, handler)
end

---@api grix.clientCmd(name: string, handler: fun(client: TsObject?, ...: any)) -- Defines the client command name (TS clientCmd<name>), like grix.serverCmd
function grix.clientCmd(name, handler)
    defineCmd("clientCmd", name, handler)
end

-- Handler failures ------------------------------------------------------------

-- A handler's error is printed with its trace and goes no further, so that a
-- faulty add-on cannot stop the game's function around it. Running out of
-- memory is no error of the handler, and is passed on for the bridge to print.
local failures = state("_handlerFailures", function() return {} end)
local failureQuiet = 60000 -- ms of game time in which repeats are only counted

local getinfo, getfilename = debug.getinfo, debug.getfilename
-- From init, for this script alone: after a handler stopped by the run-away
-- guard is reported, the call around it goes on with a fresh budget.
local guardResume = rawget(_G, "_vesk_guard_resume") or function() end
rawset(_G, "_vesk_guard_resume", nil)
-- The message handler of handlers' protected calls: _vesk_on_error's trace,
-- or one made natively where the formatter finds no room (a stack overflow).
local handlerTrace = rawget(_G, "_vesk_handler_trace") or _vesk_on_error
rawset(_G, "_vesk_handler_trace", nil)

local function describe(handler)
    local info = getinfo(handler, "S")
    local file = info and (getfilename(handler) or info.short_src)
    if not file then
        return "?"
    end
    return file .. ":" .. tostring(info.linedefined)
end

-- LuaJIT's xpcall passes extra arguments on; PUC Lua 5.1's needs a closure.
local xpcall = xpcall
local xpcallTakesArgs = select(2, xpcall(function(a) return a end, tostring, true)) == true

-- A handler's trace without the frames from the library's protected call
-- outwards: the innermost one, as a handler that a call of an outer
-- handler reached has its own report.
local function ownFrames(text)
    local cut = find(text, "\n[^\n]*in function 'xpcall'")
    if cut == nil then
        return text
    end
    text = sub(text, 1, cut - 1)
    if xpcallTakesArgs then
        return text
    end
    -- PUC Lua's frame of runPending (see callOne), where the trace still
    -- shows the library's frames, and the name it gives the handler, which
    -- LuaJIT's xpcall calls without one.
    local last = find(text, '\nlibgrix%.lua:%d+:[^\n]*$')
    if last then
        text = sub(text, 1, last - 1)
    end
    return (gsub(text, "in function 'handler'$", "in function 'nil'"))
end

-- Whether the report being made has printed its first line.
local reportBegun = false

-- The handler of a command (pkg nil) or of a hook.
local function reportFailure(handler, pkg, name, time, err, resume)
    if err == "not enough memory" then
        error(err, 0)
    end
    if resume and type(err) == "string" and find(err, "ran longer than its budget", 1, true) then
        guardResume()
    end
    local label = pkg == nil and ("command " .. name) or ("hook " .. pkg .. " " .. name .. " " .. time)
    local now = tonumber(call("getSimTime")) or 0
    local seen = failures[label]
    if seen ~= nil and now - seen.at < failureQuiet then
        seen.count = seen.count + 1
        return
    end
    local text = type(err) == "string" and ownFrames(err) or ("error value is a " .. type(err))
    if seen ~= nil then
        text = match(text, "^[^\n]*") .. " (and " .. seen.count .. " more failure" .. (seen.count == 1 and "" or "s") ..
            " of this handler since its last report)"
    end
    inPieces("echo", "\3Lua error: " .. text)
    failures[label] = {at = now, count = 0}
    reportBegun = true
    call("echo", "\3  (" .. label .. ", " .. describe(handler) .. ")")
end

-- A handler that overflowed the stack leaves its protected call close to the
-- limit, where the report may find no room (LuaJIT gives a frame's C calls
-- their minimum of slots): it waits for the next protected call that ends
-- further out, so that each failure is reported once, as the handler's.
local unreported, anyUnreported = {}, false

local function report(handler, pkg, name, time, err, resume)
    reportBegun = false
    local ok, problem = pcall(reportFailure, handler, pkg, name, time, err, resume)
    if not ok then
        if problem == "not enough memory" then
            error(problem, 0)
        end
        if not reportBegun then
            unreported[#unreported + 1] = {handler, pkg, name, time, err}
            anyUnreported = true
        end
    end
end

local function reportWaiting()
    local waiting = unreported
    unreported, anyUnreported = {}, false
    for i = 1, #waiting do
        local r = waiting[i]
        report(r[1], r[2], r[3], r[4], r[5], false)
    end
end

-- PUC Lua's xpcall calls its function without arguments: the handler and
-- its arguments wait here for runPending, which takes them at once, before
-- anything else can run and set them again (a handler that calls TS may come
-- back here).
local pendingHandler, pendingFirst, pendingList, pendingN

local function runPending()
    local handler, first, list, n = pendingHandler, pendingFirst, pendingList, pendingN
    pendingHandler, pendingFirst, pendingList = nil, nil, nil
    -- Not tail calls: PUC Lua would show them as a "(tail call)" frame.
    local r
    if n == 0 then
        r = handler(first)
    else
        r = handler(first, unpack(list, 1, n))
    end
    return r
end

-- The handler's call with one argument (a hook's): true, or false and the
-- error. Not tail calls of xpcall: the trace would name xpcall's frame after
-- this function.
local function callOne(handler, first)
    local ok, result
    if xpcallTakesArgs then
        ok, result = xpcall(handler, handlerTrace, first)
        return ok, result
    end
    pendingHandler, pendingFirst, pendingN = handler, first, 0
    ok, result = xpcall(runPending, handlerTrace)
    -- Taken already, unless the call failed before runPending ran.
    pendingHandler, pendingFirst = nil, nil
    return ok, result
end

-- The proxy of each client text a command was given, while the text is that
-- proxy's id: toTsObject's answer without its reading of the text.
local clientProxies = setmetatable({}, {__mode = "v"})

local function clientObject(text)
    local obj = clientProxies[text]
    if obj ~= nil and rawget(obj, "_tsObjectId") == text and not rawget(obj, "_deleted") then
        return obj
    end
    obj = toTsObject(text)
    if obj ~= nil and rawget(obj, "_tsObjectId") == text then
        clientProxies[text] = obj
    end
    return obj
end

function _vesk_process_cmd(cmd, client, a, b, c, d, e, f, g, h)
    local handler = cmds[cmd]
    if handler == nil then
        error("_vesk_process_cmd: no cmd named '" .. tostring(cmd) .. "'", 1)
    end
    local obj, ok, err = clientObject(client), nil, nil
    -- xpcall is called here rather than through callOne: a command's handler
    -- takes the client and eight arguments, which go to it by name.
    if xpcallTakesArgs then
        -- Into locals, not through a call's results: LuaJIT compiles that form.
        a, b, c, d, e, f, g, h = eightFromTs(cmd, a, b, c, d, e, f, g, h)
        ok, err = xpcall(handler, handlerTrace, obj, a, b, c, d, e, f, g, h)
    else
        -- Converted before the pending call is set: a forced object type may
        -- call TS, and TS this.
        local list = {eightFromTs(cmd, a, b, c, d, e, f, g, h)}
        pendingHandler, pendingFirst, pendingList, pendingN = handler, obj, list, 8
        ok, err = xpcall(runPending, handlerTrace)
        pendingHandler, pendingFirst, pendingList = nil, nil, nil
    end
    -- The label's parts go apart: a call that succeeds builds no text.
    if not ok then
        report(handler, nil, cmd, nil, err, true)
    end
    if anyUnreported then
        reportWaiting()
    end
end

-- Hooks --------------------------------------------------------------------------

-- TS names are case-blind and come back in the spelling TS met first (a
-- function "selfAll" makes the package "SelfAll" read "selfAll"), so an
-- exact comparison would never find some packages active.
local function isPackageActive(pkg)
    local count = tonumber(call("getNumActivePackages")) or 0
    local lpkg = lower(pkg)
    for i = 0, count - 1 do
        if lower(call("getActivePackage", i)) == lpkg then
            return true
        end
    end
    return false
end

local function activatePackage(pkg)
    if not isPackageActive(pkg) then
        call("activatePackage", pkg)
    end
end

-- TS takes every package activated after this one down with it; those are
-- other add-ons' hooks and packages, so they go back up in their order.
local function deactivatePackage(pkg)
    local count = tonumber(call("getNumActivePackages")) or 0
    local later, found, lpkg = {}, false, lower(pkg)
    for i = 0, count - 1 do
        local name = call("getActivePackage", i)
        if found then
            later[#later + 1] = name
        elseif lower(name) == lpkg then
            found = true
        end
    end
    if found then
        call("deactivatePackage", pkg)
        for i = 1, #later do
            call("activatePackage", later[i])
        end
    end
end

local function tsFunctionExists(name)
    local ns, fn = match(name, "^(.-)::(.*)$")
    if ns then
        return tsBool(call("isFunction", ns, fn))
    end
    return tsBool(call("isFunction", name))
end

-- While the package is active, TS counts the package's own definition as the
-- function, so the answer is taken while it is inactive, or before the
-- package first defines the function, and kept for later regenerations.
local function parentExists(pkg, name)
    local known = hookParents[pkg]
    if known == nil then
        known = {}
        hookParents[pkg] = known
    end
    local lname = lower(name)
    if known[lname] == nil or not isPackageActive(pkg) then
        known[lname] = tsFunctionExists(name)
    end
    return known[lname]
end

-- The generated functions call the bridge themselves with their own eight
-- arguments, without luacall's extra TS call and its padding, so they test the
-- flag as luacall would. One text names the hook, "pkg:name:time": the
-- package holds no colon and the time none, so the text is the hook's alone,
-- in every state of every load of the library.
local function hookCall(pkg, name, time)
    return "_vesk_luacall(\"_vesk_process_hook\",\"" .. pkg .. ":" .. name .. ":" .. time .. "\"," .. ARGS .. ")"
end

-- A hook that only observes leaves the answer to the callers alone: the
-- function returns its parent's result, or the override handler's. Without
-- an "after" handler it returns that at once, not through %r.
local function updateHook(pkg, name, handlers)
    local text = "package " .. pkg .. "{function " .. name .. "(" .. ARGS .. "){"
    if handlers.before then
        text = text .. "if($_vesk_active)" .. hookCall(pkg, name, "before") .. ";"
    end
    local result, after = false, handlers.after
    if handlers.override then
        text = text .. "if($_vesk_active)" .. (after and "%r=" or "return ") .. hookCall(pkg, name, "override") .. ";"
        result = after
    elseif parentExists(pkg, name) then
        text = text .. (after and "%r=" or "return ") .. "parent::" .. match(name, "([^:]*)$") .. "(" .. ARGS .. ");"
        result = after
    end
    if after then
        text = text .. "if($_vesk_active)" .. hookCall(pkg, name, "after") .. ";"
    end
    grix.eval(text .. (result and "return %r;}};" or "}};"))
end

local hookTimes = {before = true, after = true, override = true}

-- What the library itself calls in TS: a hook of one of them would run the
-- add-on's handler inside the library's own machinery, and a generated
-- function forwards eight arguments, which an engine function that takes
-- fewer refuses. Methods are taken by name in every namespace.
local libraryFunctions = {}
for _, name in next, {"luacall", "luaexec", "luaeval", "luaget", "luaset", "echo", "eval", "exec", "isFunction",
    "isObject", "isFile", "isPackage", "schedule", "cancel", "getNumActivePackages", "getActivePackage",
    "activatePackage", "deactivatePackage", "getSimTime"} do
    libraryFunctions[lower(name)] = true
end
local libraryMethods = {getid = true, getname = true, getclassname = true, getcount = true, getobject = true}

local function isLibraryFunction(name)
    local method = match(name, "::(.*)$")
    if method then
        return libraryMethods[lower(method)] == true
    end
    local lname = lower(name)
    return libraryFunctions[lname] == true or sub(lname, 1, 6) == "_vesk_"
end

---@api grix.hook(pkg: string, name: string, time: "before"|"after"|"override", handler: fun(args: any[])) -- Runs handler before, after or instead of the TS function name, from the TS package pkg
function grix.hook(pkg, name, time, handler)
    if not isValidFuncName(pkg) then
        error("grix.hook: argument #1: invalid package name '" .. tostring(pkg) .. "'", 2)
    end
    if not isValidFuncNameNs(name) then
        error("grix.hook: argument #2: invalid function name '" .. tostring(name) .. "'", 2)
    end
    if isLibraryFunction(name) then
        error("grix.hook: argument #2: '" .. name .. "' is called by the library itself and cannot be hooked", 2)
    end
    if not hookTimes[time] then
        error("grix.hook: argument #3: time must be one of 'before' 'after' 'override'", 2)
    end
    if type(handler) ~= "function" then
        error("grix.hook: argument #4: expected a function", 2)
    end
    local functions = hooks[pkg]
    if functions == nil then
        functions = {}
        hooks[pkg] = functions
    end
    local handlers = functions[name]
    if handlers == nil then
        handlers = {}
        functions[name] = handlers
    end
    handlers[time] = handler
    own("hooks", pkg .. ":" .. name .. ":" .. time)
    updateHook(pkg, name, handlers)
    activatePackage(pkg)
end

---@api grix.unhook(pkg: string, name?: string, time?: "before"|"after"|"override") -- Removes a hook of grix.hook: one time, every time of name, or the whole package
function grix.unhook(pkg, name, time)
    if not isValidFuncName(pkg) then
        error("grix.unhook: argument #1: invalid package name '" .. tostring(pkg) .. "'", 2)
    end
    if name ~= nil and not isValidFuncNameNs(name) then
        error("grix.unhook: argument #2: invalid function name '" .. tostring(name) .. "'", 2)
    end
    if time ~= nil and not hookTimes[time] then
        error("grix.unhook: argument #3: time must be nil or one of 'before' 'after' 'override'", 2)
    end
    local functions = hooks[pkg]
    if name == nil then
        if functions ~= nil then
            for fn in next, functions do
                updateHook(pkg, fn, {})
            end
            hooks[pkg] = nil
        end
        deactivatePackage(pkg)
        return
    end
    local handlers = functions and functions[name]
    if handlers == nil then
        return
    end
    if time ~= nil then
        handlers[time] = nil
        if next(handlers) ~= nil then
            updateHook(pkg, name, handlers)
            return
        end
    end
    functions[name] = nil
    if next(functions) == nil then
        hooks[pkg] = nil
        deactivatePackage(pkg)
    end
    updateHook(pkg, name, {})
end

-- The parts of a hook's text (see hookCall), split once. Only a hook that
-- exists is kept: any other text is split again on each call.
local hookParts = {}

local function splitHook(key)
    if type(key) ~= "string" then
        return nil
    end
    local pkg, name, time = match(key, "^([^:]*):(.*):([^:]*)$")
    if pkg == nil then
        return nil
    end
    local functions = hooks[pkg]
    local handlers = functions and functions[name]
    local parts = {pkg, name, time}
    if handlers and handlers[time] then
        hookParts[key] = parts
    end
    return parts
end

function _vesk_process_hook(key, a, b, c, d, e, f, g, h)
    local parts = hookParts[key] or splitHook(key)
    if parts == nil then
        return
    end
    local pkg, name, time = parts[1], parts[2], parts[3]
    local functions = hooks[pkg]
    local handlers = functions and functions[name]
    local handler = handlers and handlers[time]
    if handler == nil then
        -- The TS function that called here was generated before the handler
        -- went: unhooked by an earlier handler of the same call, or by an
        -- unload. Nothing is left to run.
        return
    end
    -- Into the table's constructor, not through a call's results: LuaJIT
    -- compiles that form (its length with empty arguments between was never
    -- fixed: it moved with the compiler).
    a, b, c, d, e, f, g, h = eightFromTs(name, a, b, c, d, e, f, g, h)
    local ok, result = callOne(handler, {a, b, c, d, e, f, g, h})
    if not ok then
        report(handler, pkg, name, time, result, true)
    end
    if anyUnreported then
        reportWaiting()
    end
    if ok and time == "override" then
        -- A result TS cannot take is the handler's fault, reported as its errors are.
        local converted, text = pcall(valToTs, result)
        if converted then
            return text
        end
        reportFailure(handler, pkg, name, time, text == "not enough memory" and text or
            ("the handler's result cannot be passed to TS: a " .. type(result)))
        return ""
    end
end

-- Scene queries --------------------------------------------------------------------

local function vecToTs(v)
    if not isTsVector(v) then
        error("vecToTs: argument is not a vector", 3)
    end
    return concat(v, " ", 1, #v)
end

local function maskToTs(mask)
    local t = type(mask)
    if t == "string" then
        local value = tsTypesByName[lower(mask)]
        if value == nil then
            error("maskToTs: invalid mask '" .. mask .. "'", 3)
        end
        return tostring(value)
    elseif t ~= "table" then
        error("maskToTs: mask must be a string or table", 3)
    end
    -- Every name is one bit (or all of them), so the union is the sum of
    -- the distinct values; no bit library is needed.
    local seen, sum = {}, 0
    for i = 1, #mask do
        local m = mask[i]
        local value = type(m) == "string" and tsTypesByName[lower(m)]
        if not value then
            error("maskToTs: invalid mask '" .. tostring(m) .. "' at index " .. i .. " in mask list", 3)
        end
        if value == -1 then
            seen.all = true
        elseif not seen[value] then
            seen[value] = true
            sum = sum + value
        end
    end
    if seen.all then
        return "-1"
    end
    return tostring(sum)
end

local function objToTs(obj)
    local t = type(obj)
    if t == "string" then
        return obj
    elseif t == "number" then
        return tostring(obj)
    elseif isProxy(obj) then
        return rawget(obj, "_tsObjectId")
    end
    error("objToTs: invalid object '" .. tostring(obj) .. "'", 3)
end

local hitPattern = "^([0-9]+) " .. comp .. " " .. comp .. " " .. comp .. " " .. comp .. " " .. comp .. " " .. comp .. "$"

---@api grix.raycast(start: Vector|number[], stop: Vector|number[], mask: string|string[], ignores?: (TsObject|integer|string)[]): TsObject?, Vector?, Vector? -- The first object of the mask's types between start and stop: the object, the hit point and the normal; nothing when none
function grix.raycast(start, stop, mask, ignores)
    local args = {vecToTs(start), vecToTs(stop), maskToTs(mask)}
    if ignores ~= nil then
        if type(ignores) ~= "table" then
            error("grix.raycast: argument #4: ignores must be a list of objects", 2)
        end
        for i = 1, #ignores do
            args[i + 3] = objToTs(ignores[i])
        end
    end
    local answer = call("containerRaycast", unpack(args, 1, #args))
    if answer == "0" then
        return
    end
    -- An answer of another form (a failed call gives "") counts as no hit.
    local id, x, y, z, nx, ny, nz = match(answer, hitPattern)
    if id == nil then
        return
    end
    x, y, z, nx, ny, nz = tonumber(x), tonumber(y), tonumber(z), tonumber(nx), tonumber(ny), tonumber(nz)
    if not (x and y and z and nx and ny and nz) then
        return
    end
    return toTsObject(id), vec3(x, y, z), vec3(nx, ny, nz)
end

local function tsContainerSearchIterator()
    local answer = call("containerSearchNext")
    if answer == "0" then
        return nil
    end
    return toTsObject(answer)
end

---@api grix.boxSearch(pos: Vector|number[], size: Vector|number[], mask: string|string[]): fun(): TsObject? -- Iterates over the objects of the mask's types in the box of that centre and size
function grix.boxSearch(pos, size, mask)
    local p, s, m = vecToTs(pos), vecToTs(size), maskToTs(mask)
    call("initContainerBoxSearch", p, s, m)
    return tsContainerSearchIterator
end

---@api grix.radiusSearch(pos: Vector|number[], radius: number, mask: string|string[]): fun(): TsObject? -- Iterates over the objects of the mask's types within radius of pos
function grix.radiusSearch(pos, radius, mask)
    local p = vecToTs(pos)
    if type(radius) ~= "number" then
        error("grix.radiusSearch: argument #2: radius must be a number", 2)
    end
    local m = maskToTs(mask)
    call("initContainerRadiusSearch", p, tostring(radius), m)
    return tsContainerSearchIterator
end

-- Add-on ownership and reload ---------------------------------------------------
--
-- Whatever an add-on's code makes while its file is the nearest on the stack
-- (or its TS script is running) is the add-on's: hooks, commands, schedules,
-- class members, object fields, and modules through require. Unloading it
-- takes them all away; a reload then runs its entry files again.

---@api grix.onUnload(callback: function) -- Runs callback when the add-on whose code calls this is unloaded or reloaded, before the library takes away what it made
function grix.onUnload(callback)
    if type(callback) ~= "function" then
        error("grix.onUnload: argument #1: expected a function, got " .. type(callback), 2)
    end
    local by = owner()
    if by == nil then
        error("grix.onUnload: no add-on's code is running", 2)
    end
    local list = owners.unload[by]
    if list == nil then
        list = {}
        owners.unload[by] = list
    end
    list[#list + 1] = callback
end

local function runCallback(callback)
    callback()
end

-- Each unload callback runs as a call of its own from TS, so that its error
-- is reported as any other and the next one still runs. Through a frame
-- named dofile: the error trace ends there, below the reload's own frames.
function _vesk_run_unload(key, i)
    local list = owners.unload[key]
    local callback = list and list[tonumber(i)]
    if callback ~= nil then
        local dofile = runCallback
        dofile(callback)
    end
end

local function sortedKeys(t, by)
    local list = {}
    for k, v in next, t do
        if v == by then
            list[#list + 1] = k
        end
    end
    table.sort(list, function(a, b) return tostring(a) < tostring(b) end)
    return list
end

-- Clears the keys that the add-on set in tables of others (class members,
-- proxy fields: map is table -> key -> owner), noting each by label, sorted.
local function removeOwnedKeys(map, by, note, label)
    local found = {}
    for t, keys in next, map do
        for key, who in next, keys do
            if who == by then
                found[#found + 1] = {t, key}
            end
        end
    end
    for i = 1, #found do
        local t, key = found[i][1], found[i][2]
        map[t][key] = nil
        rawset(t, key, nil)
        found[i] = label(t, key)
    end
    table.sort(found)
    for i = 1, #found do
        note(found[i])
    end
end

-- Takes away what the add-on (lower-cased name) made; answers the console's
-- account of it.
local function removeOwned(by)
    local removed = {}
    local function note(what)
        removed[#removed + 1] = what
    end
    local callbacks = owners.unload[by]
    if callbacks ~= nil then
        for i = 1, #callbacks do
            call("luacall", "_vesk_run_unload", by, tostring(i))
            note("unload callback " .. i)
        end
        owners.unload[by] = nil
    end
    for _, key in next, sortedKeys(owners.hooks, by) do
        owners.hooks[key] = nil
        local pkg, name, time = match(key, "^([^:]+):(.+):([^:]+)$")
        local functions = hooks[pkg]
        if functions and functions[name] and functions[name][time] then
            grix.unhook(pkg, name, time)
            note("hook " .. key)
        end
    end
    for _, cmd in next, sortedKeys(owners.cmds, by) do
        owners.cmds[cmd] = nil
        if cmds[cmd] ~= nil then
            cmds[cmd] = nil
            -- The command's TS function stays, as TS functions do, and does
            -- nothing from now on.
            tseval("function " .. cmd .. "(%cl," .. ARGS .. "){}")
            note("command " .. cmd)
        end
    end
    local pending = {}
    for id in next, schedules do
        if owners.schedules[id] == by then
            pending[#pending + 1] = id
        end
    end
    table.sort(pending)
    for i = 1, #pending do
        local record = schedules[pending[i]]
        record:cancel()
        note("schedule " .. pending[i])
    end
    removeOwnedKeys(owners.members, by, note, function(class, key)
        return "member " .. rawget(class, "_name") .. "." .. tostring(key)
    end)
    removeOwnedKeys(owners.fields, by, note, function(proxy, key)
        return "field " .. rawget(proxy, "_tsObjectId") .. "." .. tostring(key)
    end)
    local modules = _vesk_forget_modules(owners.names[by] or by)
    for i = 1, #modules do
        note("module " .. modules[i])
    end
    return removed
end

-- What the add-on owns now, in the words of removeOwned.
local function ownedNow(by)
    local list = {}
    for _, key in next, sortedKeys(owners.hooks, by) do
        list[#list + 1] = "hook " .. key
    end
    for _, cmd in next, sortedKeys(owners.cmds, by) do
        list[#list + 1] = "command " .. cmd
    end
    local pending = {}
    for id in next, schedules do
        if owners.schedules[id] == by then
            pending[#pending + 1] = id
        end
    end
    table.sort(pending)
    for i = 1, #pending do
        list[#list + 1] = "schedule " .. pending[i]
    end
    for _, kind in next, {"members", "fields"} do
        local more = {}
        for t, keys in next, owners[kind] do
            for key, who in next, keys do
                if who == by then
                    more[#more + 1] = kind == "members" and ("member " .. rawget(t, "_name") .. "." .. tostring(key))
                        or ("field " .. rawget(t, "_tsObjectId") .. "." .. tostring(key))
                end
            end
        end
        table.sort(more)
        for i = 1, #more do
            list[#list + 1] = more[i]
        end
    end
    for _, mod in next, _vesk_loaded_modules(owners.names[by] or by) do
        list[#list + 1] = "module " .. mod
    end
    return list
end

local function account(list)
    if #list == 0 then
        return "nothing"
    end
    return concat(list, ", ")
end

local reloading = state("_reloading", function() return {} end)

-- A folder of Add-Ons/ by its name: one path component, no way up or out.
local function checkAddOnName(fname, name)
    if type(name) ~= "string" or name == "" or find(name, "[/\\:%c]") or name == "." or name == ".." then
        error(fname .. ": argument #1: '" .. tostring(name) .. "' is not the folder name of an add-on", 4)
    end
    local key = lower(name)
    if reloading[key] then
        error(fname .. ": add-on '" .. name .. "' is being unloaded or reloaded already", 4)
    end
    return key
end

-- What the loader would run: a folder that the host accepts with an entry
-- file of the kind. An unload also takes an add-on that ran and has gone
-- from the disk since, so that what it made can still be taken away.
local function checkKnown(fname, name, key, kind, unloading)
    local base = "Add-Ons/" .. name .. "/" .. kind
    if tsBool(call("isValidAddOn", name, 1)) and
        (tsBool(call("isFile", base .. ".lua")) or tsBool(call("isFile", base .. ".cs"))) then
        return
    end
    if unloading and (owners.names[key] ~= nil or
        tsBool(getvar("$AddOnLoaded__" .. call("getSafeVariableName", name)))) then
        return
    end
    error(fname .. ": no add-on '" .. name .. "' that the add-on loader would load", 4)
end

local function unloadAddOn(fname, name, verb, kind)
    local key = checkAddOnName(fname, name)
    checkKnown(fname, name, key, kind or "server", kind == nil)
    owners.names[key] = owners.names[key] or name
    call("echo", verb .. " add-on " .. name)
    reloading[key] = true
    local ok, removed = pcall(removeOwned, key)
    reloading[key] = nil
    if not ok then
        error(removed, 0)
    end
    call("echo", "  removed: " .. account(removed))
    return key
end

---@api grix.unload(name: string) -- Takes away what the add-on name made: hooks, commands, schedules, class members, object fields, modules
function grix.unload(name)
    unloadAddOn("grix.unload", name, "Unloading")
end

---@api grix.reload(name: string, kind?: "server"|"client") -- Unloads the add-on name as grix.unload does and runs its entry files again
function grix.reload(name, kind)
    if kind ~= nil and kind ~= "server" and kind ~= "client" then
        error("grix.reload: argument #2: kind must be nil, 'server' or 'client'", 2)
    end
    local key = unloadAddOn("grix.reload", name, "Reloading", kind or "server")
    reloading[key] = true
    -- The entry files run as the game runs them, each reporting its own
    -- errors; TS definitions of a TS entry file are made again.
    local ok, err = pcall(call, "_vesk_execAddon", name, kind or "server")
    reloading[key] = nil
    if not ok then
        error(err, 0)
    end
    call("echo", "  added: " .. account(ownedNow(key)))
end

-- The Lua side of the TS functions reloadAddOn and unloadAddOn.
function _vesk_reload_addon(name)
    grix.reload(name)
end

function _vesk_unload_addon(name)
    grix.unload(name)
end

-- The library's local helpers, for the scripts and tests that come after it.
grix._lib = {
    valToTs = valToTs, valFromTs = valFromTs, tsBool = tsBool, isTsVector = isTsVector,
    arglistToTs = arglistToTs, arglistFromTs = arglistFromTs, isValidFuncName = isValidFuncName,
    isValidFuncNameNs = isValidFuncNameNs, isValidFuncNameNsArgn = isValidFuncNameNsArgn,
    toTsObject = toTsObject, objectInheritedMetas = objectInheritedMetas, maskToTs = maskToTs,
    vecToTs = vecToTs, objToTs = objToTs, parseTsDecl = parseTsDecl, tsLiteral = tsLiteral,
    tsTypesByName = tsTypesByName, tsTypesByNum = tsTypesByNum,
}

---@api print(...: any) -- grix.echo: prints on the game's console
print = grix.echo
setmetatable(grix, tsMeta)
print("  Executed libgrix.lua")
