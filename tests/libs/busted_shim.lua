-- The part of busted's interface that the libraries' tests use: describe, it,
-- before_each and assert with its are/is/has forms, in about a page, so
-- that the tests run inside the game as an add-on's code does.
--
-- A library's tests may name those that the sandbox of Vesk makes fail by design
-- (sandbox_differs): there they must fail, in Vesk-Unsafe they must pass.
-- Tests that fail in both deliverables by the library's own design (the
-- game's clock in os.time) are named with vesk_differs. Either way the
-- other outcome counts as a failure.

local sandboxed = type(os.execute) ~= "function"
local results = {passed = 0, failed = 0, differs = 0}
local path, befores, differs = {}, {}, {}

local function same(a, b, seen)
    if a == b then
        return true
    end
    if type(a) ~= "table" or type(b) ~= "table" then
        return false
    end
    seen = seen or {}
    if seen[a] == b then
        return true
    end
    seen[a] = b
    for k, v in pairs(a) do
        if not same(v, rawget(b, k), seen) then
            return false
        end
    end
    for k in pairs(b) do
        if rawget(a, k) == nil then
            return false
        end
    end
    return true
end

local function show(v)
    if type(v) == "string" then
        return string.format("%q", v)
    elseif type(v) == "table" then
        local parts = {}
        for k, x in pairs(v) do
            parts[#parts + 1] = tostring(k) .. "=" .. (type(x) == "table" and "{...}" or show(x))
        end
        table.sort(parts)
        return "{" .. table.concat(parts, ", ") .. "}"
    end
    return tostring(v)
end

local function fail(msg)
    error(msg, 3)
end

local checks = {}
function checks.same(a, b)
    if not same(a, b) then fail("expected " .. show(a) .. ", got " .. show(b)) end
end
function checks.equal(a, b)
    if a ~= b then fail("expected " .. show(a) .. ", got " .. show(b)) end
end
function checks.is_true(v)
    if v ~= true then fail("expected true, got " .. show(v)) end
end
function checks.is_false(v)
    if v ~= false then fail("expected false, got " .. show(v)) end
end
function checks.is_nil(v)
    if v ~= nil then fail("expected nil, got " .. show(v)) end
end
function checks.truthy(v)
    if not v then fail("expected a true value, got " .. show(v)) end
end
function checks.falsy(v)
    if v then fail("expected a false value, got " .. show(v)) end
end
function checks.has_error(f, text)
    local ok, err = pcall(f)
    if ok then fail("expected an error") end
    if text ~= nil and not string.find(tostring(err), text, 1, true) then
        fail("expected an error with " .. show(text) .. ", got " .. show(err))
    end
end
checks.are_same, checks.are_equal, checks.is_truthy, checks.is_falsy = checks.same, checks.equal,
    checks.truthy, checks.falsy

assert = setmetatable({
    are = {same = checks.same, equal = checks.equal},
    has = {error = checks.has_error},
}, {__index = checks, __call = function(_, v, msg, ...)
    if not v then
        error(msg or "assertion failed!", 2)
    end
    return v, msg, ...
end})
assert.is = {["true"] = checks.is_true, ["false"] = checks.is_false, ["nil"] = checks.is_nil,
    truthy = checks.truthy, falsy = checks.falsy}

function describe(name, body)
    path[#path + 1] = name
    local outer = #befores
    body()
    for i = #befores, outer + 1, -1 do
        befores[i] = nil
    end
    path[#path] = nil
end

function before_each(f)
    befores[#befores + 1] = f
end

function sandbox_differs(name, reason)
    differs[name] = {reason = reason, sandbox_only = true}
end

function vesk_differs(name, reason)
    differs[name] = {reason = reason}
end

function it(name, body)
    local full = table.concat(path, " ") .. " " .. name
    local ok, err = pcall(function()
        for i = 1, #befores do
            befores[i]()
        end
        body()
    end)
    local differ = differs[name]
    if differ ~= nil and (sandboxed or not differ.sandbox_only) then
        if ok then
            results.failed = results.failed + 1
            print("FAIL " .. full .. ": passes, but is listed as a difference (" .. differ.reason .. ")")
        else
            results.differs = results.differs + 1
            print("differs: " .. full .. ": " .. differ.reason)
        end
    elseif ok then
        results.passed = results.passed + 1
    else
        results.failed = results.failed + 1
        print("FAIL " .. full .. ": " .. tostring(err))
    end
end

-- The summary line the suite looks for.
function finish(library)
    local line = library .. " in " .. (sandboxed and "Vesk" or "Vesk-Unsafe") .. " on " ..
        (string.find(tostring(pairs), "builtin", 1, true) and "LuaJIT" or "PUC Lua")
        .. ": " .. results.passed .. " passed, " .. results.failed .. " failed, " .. results.differs ..
        " listed differences"
    print(line)
    return results.failed
end
