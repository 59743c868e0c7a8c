// string.split with separators of the input's choice, plain and as Lua
// patterns (empty matches, anchors, frontiers, captures and malformed ones
// included), in the running library. Input: a flags byte (bit 0: plain), a
// length byte, that many separator bytes (at most 12), the text (at most
// 200 bytes). Separators with more than two repetition items are cut there,
// so that the backtracking matcher stays within a few milliseconds.
//
// Invariants:
// - the split ends, and raises only the matcher's own pattern errors;
// - the result is a list of strings: empty for the empty text, else at
//   least one piece, at most one more than the text's length, taken from
//   the text in order without overlap;
// - plain: the pieces joined with the separator give the text back, and no
//   piece holds the separator;
// - a separator without magic characters splits the same as a pattern and
//   as plain text.
#include "lua_harness.h"

namespace {

const char kCheck[] = R"lua(
local split, find, sub, byte, gsub = string.split, string.find, string.sub, string.byte, string.gsub
local concat = table.concat

local pattern_errors = {"malformed pattern", "invalid capture index", "invalid pattern capture",
    "unfinished capture", "missing '%[' after '%%f' in pattern", "pattern too complex",
    "too many captures", "unbalanced pattern"}

local function is_pattern_error(e)
    if type(e) ~= "string" then
        return false
    end
    for _, p in ipairs(pattern_errors) do
        if find(e, p) then
            return true
        end
    end
    return false
end

local function check_pieces(str, pieces)
    if type(pieces) ~= "table" then
        return "not a table"
    end
    local n = #pieces
    for k, v in pairs(pieces) do
        if type(k) ~= "number" or k < 1 or k > n or k % 1 ~= 0 then
            return "not a list"
        elseif type(v) ~= "string" then
            return "a piece is a " .. type(v)
        end
    end
    if str == "" then
        if n ~= 0 then
            return "pieces of the empty text"
        end
        return nil
    end
    if n < 1 or n > #str + 1 then
        return n .. " pieces of " .. #str .. " bytes"
    end
    local pos = 1
    for i = 1, n do
        local a = find(str, pieces[i], pos, true)
        if not a then
            return "piece " .. i .. " is not in the text after the one before"
        end
        pos = a + #pieces[i]
    end
    return nil
end

local function same(a, b)
    if #a ~= #b then
        return false
    end
    for i = 1, #a do
        if a[i] ~= b[i] then
            return false
        end
    end
    return true
end

return function(input)
    if #input < 2 then
        return nil
    end
    local plain = byte(input, 1) % 2 == 1
    local len = byte(input, 2) % 13
    local sep = sub(input, 3, 2 + len)
    local str = sub(input, 3 + len, 202 + len)
    -- At most two repetition items: a*a*a* on a long text backtracks for
    -- seconds, which is the matcher's cost, not the split's.
    local reps, cut = 0, nil
    for i = 1, #sep do
        local c = sub(sep, i, i)
        if c == "*" or c == "+" or c == "-" or c == "?" then
            reps = reps + 1
            if reps > 2 and not cut then
                cut = i - 1
            end
        end
    end
    if cut then
        sep = sub(sep, 1, cut)
    end

    local ok, pieces = pcall(split, str, sep, plain)
    if not ok then
        if plain or not is_pattern_error(pieces) then
            return "split raised: " .. tostring(pieces)
        end
        return nil
    end
    local why = check_pieces(str, pieces)
    if why then
        return why
    end
    if plain and sep ~= "" then
        if concat(pieces, sep) ~= str then
            return "plain pieces joined with the separator differ from the text"
        end
        for i = 1, #pieces do
            if find(pieces[i], sep, 1, true) then
                return "plain piece " .. i .. " holds the separator"
            end
        end
    end
    if sep ~= "" and not find(sep, "[%^%$%(%)%%%.%[%]%*%+%-%?%z]") then
        local other = split(str, sep, not plain)
        if not same(pieces, other) then
            return "a separator without magic characters splits differently as a pattern"
        end
    end
    return nil
end
)lua";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return vesk_fuzz::run(kCheck, nullptr, data, size);
}
