// grix's conversion of TS answers (valFromTs) on any text, with no forced
// type, with "boolean" and with "object", in the running library.
//
// The first byte picks the form (its value mod 3), the rest is the text.
// Invariants:
// - no form raises on a string;
// - boolean: true exactly when the text is neither "" nor "0";
// - object: nil exactly when TS's isObject refuses the text, else a proxy of
//   the object TS gives for it;
// - none: nil for "", a number when tonumber takes the whole text, else a
//   vector when the text is three space-separated components (an optional
//   "-", then digits, "." and "e", with a sign after an "e") that are all
//   numbers, a box of two vectors
//   for six, else the text itself. The split is the C++ model below;
// - a vector or a box written back for TS (valToTs) converts back to the
//   same components, within the 14 significant digits of the number format,
//   where that text has no "inf" or "nan" (not component characters).
#include "lua_harness.h"

namespace {

bool compChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == 'e'; }

// pieces(s) -> the list of components when s is 3 or 6 of them joined by
// single spaces, else nil.
int pieces(lua_State* L) {
    size_t n = 0;
    const char* s = luaL_checklstring(L, 1, &n);
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < n; ++i) {
        if (s[i] == ' ')
            parts.emplace_back();
        else
            parts.back().push_back(s[i]);
    }
    if (parts.size() != 3 && parts.size() != 6) {
        lua_pushnil(L);
        return 1;
    }
    lua_newtable(L);
    for (size_t k = 0; k < parts.size(); ++k) {
        const std::string& p = parts[k];
        size_t start = !p.empty() && p[0] == '-' ? 1 : 0;
        bool ok = p.size() > start;
        for (size_t i = start; ok && i < p.size(); ++i)
            ok = compChar(p[i]) || (i > start && (p[i] == '-' || p[i] == '+'));
        if (!ok) {
            lua_pushnil(L);
            return 1;
        }
        lua_pushlstring(L, p.data(), p.size());
        lua_rawseti(L, -2, static_cast<int>(k + 1));
    }
    return 1;
}

int push(lua_State* L) {
    lua_pushcfunction(L, pieces);
    return 1;
}

const char kCheck[] = R"lua(
local pieces = ...
local lib = grix._lib
local valFromTs, valToTs = lib.valFromTs, lib.valToTs
local find, abs, byte, sub = string.find, math.abs, string.byte, string.sub
grix.type("FuzzFlag", "bool")
grix.type("fuzzThing", "object")
-- A few objects, so that names and ids of the object form find something.
ts.eval('new ScriptObject(FuzzTarget){}; new SimGroup(fuzz_group){};')
local forms = {false, "FUZZFLAG", "FuzzThing"}

local function isVector(v)
    return type(v) == "table" and v.__is_vector == true and #v == 3
        and type(v[1]) == "number" and type(v[2]) == "number" and type(v[3]) == "number"
end

local function same(a, b)
    return a == b or (a ~= a and b ~= b) or abs(a - b) <= 1e-13 * abs(a)
end

-- The components of a vector or a box, flat.
local function flat(v)
    if isVector(v) then
        return {v[1], v[2], v[3]}
    end
    return {v[1][1], v[1][2], v[1][3], v[2][1], v[2][2], v[2][3]}
end

local function readsBack(v)
    local text = valToTs(v)
    if find(text, "inf", 1, true) or find(text, "nan", 1, true) then
        return nil
    end
    local back = valFromTs(text)
    if type(back) ~= "table" then
        return "TS form '" .. text .. "' reads back as " .. type(back)
    end
    local a, b = flat(v), flat(back)
    if #a ~= #b then
        return "TS form '" .. text .. "' reads back with " .. #b .. " components"
    end
    for i = 1, #a do
        if not same(a[i], b[i]) then
            return "TS form '" .. text .. "': component " .. i .. " reads back as " .. tostring(b[i])
        end
    end
    return nil
end

return function(input)
    if #input == 0 or #input > 512 then
        return nil
    end
    local form = forms[byte(input) % 3 + 1]
    local text = sub(input, 2)
    local ok, v = pcall(valFromTs, text, form or nil)
    if not ok then
        return "raised: " .. tostring(v)
    end
    if form == "FUZZFLAG" then
        if v ~= (text ~= "" and text ~= "0") then
            return "boolean form gave " .. tostring(v)
        end
        return nil
    elseif form == "FuzzThing" then
        local known = ts.call("isObject", text)
        if known == "" or known == "0" then
            if v ~= nil then
                return "object form gave " .. type(v) .. " for a text that names no object"
            end
        elseif type(v) ~= "table" or rawget(v, "_tsObjectId") == nil then
            return "object form gave " .. type(v) .. " for an object"
        elseif v:getId() ~= tonumber(ts.callobj(text, "getId")) then
            return "object form gave the proxy of " .. tostring(v:getId())
        end
        return nil
    end
    if text == "" then
        return v ~= nil and "'' gave " .. type(v) or nil
    end
    local n = tonumber(text)
    if n ~= nil then
        if type(v) ~= "number" or not same(n, v) then
            return "a number text gave " .. tostring(v)
        end
        return nil
    end
    local parts = pieces(text)
    local nums = parts and {}
    for i = 1, parts and #parts or 0 do
        nums[i] = tonumber(parts[i])
        if nums[i] == nil then
            nums = nil
            break
        end
    end
    if nums == nil then
        return v ~= text and "a plain text gave " .. type(v) or nil
    end
    if #nums == 3 then
        if not isVector(v) then
            return "three numbers gave " .. type(v)
        end
    elseif type(v) ~= "table" or #v ~= 2 or not isVector(v[1]) or not isVector(v[2]) then
        return "six numbers gave no box"
    end
    local got = flat(v)
    for i = 1, #nums do
        if not same(nums[i], got[i]) then
            return "component " .. i .. " is " .. tostring(got[i]) .. ", the text gives " .. tostring(nums[i])
        end
    end
    return readsBack(v)
end
)lua";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return vesk_fuzz::run(kCheck, push, data, size);
}
