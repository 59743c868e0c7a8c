// The vector constructor's string form (a TS vector) on any bytes, in the
// running library.
//
// Invariants:
// - the components are the numbers of the maximal runs of digits, ".", "-"
//   and "e", in order, each run taken only when all of it is a number; the
//   model below reads them with strtod (texts with a number beyond the
//   double's range or an exponent of five digits are left out: LuaJIT
//   refuses such exponents, PUC Lua reads them);
// - a text without such a number raises "table contains no values", and
//   nothing else is raised;
// - the result is a vector (`__is_vector`) whose tsString reads back as the
//   same components, within the 14 significant digits of the number format,
//   for components whose text form has no "e+" (which the string form
//   cannot read: "+" is not one of its characters).
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "lua_harness.h"

namespace {

bool runChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e'; }

// model(s) -> the list of numbers
int model(lua_State* L) {
    size_t n = 0;
    const char* s = luaL_checklstring(L, 1, &n);
    lua_newtable(L);
    int count = 0;
    for (size_t i = 0; i < n;) {
        if (!runChar(s[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < n && runChar(s[j])) ++j;
        std::string run(s + i, j - i);
        char* end = nullptr;
        errno = 0;
        double v = std::strtod(run.c_str(), &end);
        // Out of the double's range, or an exponent of five digits or more:
        // PUC Lua takes what strtod gives (infinity, zero), LuaJIT refuses
        // such exponents outright. Either is the runtime's reading.
        size_t ePos = run.find('e');
        size_t digits = 0;
        if (ePos != std::string::npos) {
            size_t k = ePos + 1;
            if (k < run.size() && run[k] == '-') ++k;
            while (k < run.size() && run[k] >= '0' && run[k] <= '9') ++k, ++digits;
        }
        if (errno == ERANGE || digits > 4) {
            lua_pushnil(L);
            return 1;
        }
        if (!run.empty() && end == run.c_str() + run.size()) {
            lua_pushnumber(L, v);
            lua_rawseti(L, -2, ++count);
        }
        i = j;
    }
    return 1;
}

int push(lua_State* L) {
    lua_pushcfunction(L, model);
    return 1;
}

const char kCheck[] = R"lua(
local model = ...
local vector, find, abs = vector, string.find, math.abs
local tail = "vector: argument #1: table contains no values"

return function(input)
    if #input > 1024 then
        return nil
    end
    local want = model(input)
    if want == nil then
        return nil
    end
    local ok, v = pcall(vector, input)
    if #want == 0 then
        if ok then
            return "a text without numbers made a vector of " .. #v
        elseif type(v) ~= "string" or string.sub(v, -#tail) ~= tail then
            return "another error: " .. tostring(v)
        end
        return nil
    end
    if not ok then
        return "vector raised: " .. tostring(v)
    end
    if v.__is_vector ~= true then
        return "not a vector"
    end
    if #v ~= #want then
        return #v .. " components, the runs give " .. #want
    end
    for i = 1, #want do
        if v[i] ~= want[i] then
            return "component " .. i .. " is " .. tostring(v[i]) .. ", the run gives " .. tostring(want[i])
        end
    end
    local text = v:tsString()
    if not find(text, "e+", 1, true) and not find(text, "inf", 1, true) then
        local back = vector(text)
        if #back ~= #v then
            return "tsString '" .. text .. "' reads back as " .. #back .. " components"
        end
        for i = 1, #v do
            local a, b = v[i], back[i]
            if abs(a - b) > 1e-13 * abs(a) then
                return "component " .. i .. " reads back as " .. tostring(b)
            end
        end
    end
    return nil
end
)lua";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return vesk_fuzz::run(kCheck, push, data, size);
}
