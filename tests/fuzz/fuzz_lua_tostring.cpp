// table.tostring of tables built from the input bytes, in the running
// library: nesting, shared and cyclic references, keys of every type,
// functions, vectors, tables with their own text form, and metatables whose
// metamethods raise (the writer traverses raw, so they must never run).
//
// Invariants:
// - the writer returns a string for every such table and raises nothing;
// - a table that is a plain tree (no shared table, no cycle) of integers,
//   booleans and strings under identifier or integer keys reads back with
//   loadstring as an equal tree; strings that hold a NUL byte followed by a
//   digit are left out, since the writer's escape "\0" then reads back as
//   another byte (a limit of the format, noted in docs/results/security.md).
#include "lua_harness.h"

namespace {

const char kCheck[] = R"lua(
local byte, sub, find, match = string.byte, string.sub, string.find, string.match
local tostring_t, vector = table.tostring, vector

local trap = {}
local function raise() error("a metamethod ran", 0) end
for _, m in ipairs({"__index", "__newindex", "__call", "__concat", "__len", "__eq", "__lt", "__le",
    "__unm", "__add", "__pairs", "__ipairs"}) do
    trap[m] = raise
end
local own_text = {__tostring = function() return "<own text>" end}
local keywords = {}
for w in string.gmatch("and break do else elseif end false for function if in local nil not or repeat "
    .. "return then true until while goto", "%S+") do
    keywords[w] = true
end

-- Vectors and tables with their own text form keep what they were made
-- with: a vector holding itself is no vector, and its text form recurses.
local function writable(t)
    return type(t) == "table" and (getmetatable(t) == nil or getmetatable(t) == trap)
end

-- Builds the tables; `plain` stays true while the result is a tree that
-- loadstring can read back.
local function build(input)
    local pos, stack, tables, plain = 1, {}, {}, true
    local function nextbyte()
        local b = byte(input, pos) or 0
        pos = pos + 1
        return b
    end
    local function push(v) stack[#stack + 1] = v end
    local function pop()
        local v = stack[#stack]
        stack[#stack] = nil
        return v
    end
    local function newtable(t)
        tables[#tables + 1] = t
        push(t)
        return t
    end
    local used = {}
    while pos <= #input and #tables < 64 do
        local op = nextbyte() % 13
        if op == 0 then
            newtable({})
        elseif op == 1 then
            push(nextbyte() - 128)
        elseif op == 2 then
            local n = nextbyte() % 9
            local s = sub(input, pos, pos + n - 1)
            pos = pos + n
            push(s)
        elseif op == 3 then
            push(nextbyte() % 2 == 0)
        elseif op == 4 then
            push(nextbyte() / 7)
            plain = false
        elseif op == 5 and #stack >= 3 and writable(stack[#stack - 2]) then
            local v, k = pop(), pop()
            if k ~= nil and k == k then
                rawset(stack[#stack], k, v)
                if type(v) == "table" then
                    if used[v] then plain = false end
                    used[v] = true
                end
            end
        elseif op == 6 and #stack >= 2 and writable(stack[#stack - 1]) then
            local v = pop()
            local t = stack[#stack]
            rawset(t, #t + 1, v)
            if type(v) == "table" then
                if used[v] then plain = false end
                used[v] = true
            end
        elseif op == 7 and #tables > 0 then
            push(tables[nextbyte() % #tables + 1])
        elseif op == 8 then
            push(raise)
            plain = false
        elseif op == 9 then
            newtable(vector({nextbyte(), nextbyte(), nextbyte()}))
            plain = false
        elseif op == 10 then
            newtable(setmetatable({}, own_text))
            plain = false
        elseif op == 11 then
            newtable(setmetatable({}, trap))
            plain = false
        elseif op == 12 then
            push(0 / 0)
            plain = false
        end
    end
    return tables[1] or {}, plain, used
end

-- Whether loadstring can read the tree back as it is written.
local function readable(t, seen)
    for k, v in next, t do
        if type(k) == "string" then
            if not match(k, "^[%a_][%w_]*$") or keywords[k] then
                -- bare keys are written as they are; brackets only when some
                -- key has other characters
                local bare = true
                for k2 in next, t do
                    if type(k2) ~= "string" or find(k2, "[^A-Za-z0-9_]") then bare = false end
                end
                if bare then return false end
            end
            if find(k, "%z%d") then return false end
        elseif type(k) ~= "number" then
            return false
        end
        if type(v) == "string" and find(v, "%z%d") then return false end
        if type(v) == "table" then
            if seen[v] or not readable(v, seen) then return false end
            seen[v] = true
        elseif type(v) ~= "number" and type(v) ~= "boolean" and type(v) ~= "string" then
            return false
        end
    end
    return true
end

local function equal(a, b)
    if type(a) ~= "table" or type(b) ~= "table" then
        return a == b
    end
    for k, v in next, a do
        if not equal(v, rawget(b, k)) then return false end
    end
    for k in next, b do
        if rawget(a, k) == nil then return false end
    end
    return true
end

return function(input)
    if #input > 512 then
        return nil
    end
    local root, plain, used = build(input)
    if used[root] then plain = false end
    local ok, text = pcall(tostring_t, root)
    if not ok then
        return "table.tostring raised: " .. tostring(text)
    elseif type(text) ~= "string" then
        return "table.tostring returned a " .. type(text)
    end
    if plain and readable(root, {}) then
        local chunk, err = loadstring("return " .. text)
        if not chunk then
            return "the text of a plain tree does not compile: " .. tostring(err) .. "\n" .. text
        end
        local back = chunk()
        if not equal(root, back) then
            return "the text of a plain tree reads back differently:\n" .. text
        end
    end
    return nil
end
)lua";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return vesk_fuzz::run(kCheck, nullptr, data, size);
}
