// string.unescape and string.escape on any bytes, in the running library.
//
// Invariants:
// - unescape with the defaults gives what a plain walk over the bytes gives
//   (the model below), or raises the invalid-escape message naming the very
//   character that the walk stops at;
// - unescape(escape(s)) == s, with the defaults and with an escape
//   character and tables of the input's choice (any byte, the pattern
//   characters included);
// - an escape character that is not one character leaves the text as it is.
#include "lua_harness.h"

namespace {

// model(s) -> the unescaped text, or nil and the character after the escape
int model(lua_State* L) {
    size_t n = 0;
    const char* s = luaL_checklstring(L, 1, &n);
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (i + 1 == n) break;
        char c = s[++i];
        switch (c) {
            case '\\': out += '\\'; break;
            case '\'': out += '\''; break;
            case '"': out += '"'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'n': out += '\n'; break;
            case '0': out += '\0'; break;
            default:
                lua_pushnil(L);
                lua_pushlstring(L, &c, 1);
                return 2;
        }
    }
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

int push(lua_State* L) {
    lua_pushcfunction(L, model);
    return 1;
}

const char kCheck[] = R"lua(
local model = ...
local escape, unescape = string.escape, string.unescape
local sub, byte, char, find = string.sub, string.byte, string.char, string.find

return function(input)
    if #input > 2048 then
        return nil
    end
    local want, bad = model(input)
    local ok, got = pcall(unescape, input)
    if want ~= nil then
        if not ok then
            return "unescape raised: " .. tostring(got)
        elseif got ~= want then
            return "unescape differs from the walk"
        end
    else
        local tail = "string.unescape: invalid escape sequence: '\\" .. bad .. "'"
        if ok then
            return "unescape accepted the escape of byte " .. byte(bad)
        elseif type(got) ~= "string" or sub(got, -#tail) ~= tail then
            return "unescape raised another error: " .. tostring(got)
        end
    end

    local ok2, back = pcall(unescape, escape(input))
    if not ok2 or back ~= input then
        return "unescape(escape(s)) ~= s: " .. tostring(back)
    end

    -- An escape character and two escapes of the input's choosing: the
    -- first byte is the escape character, the second one more character to
    -- escape, written as the escape character and the third byte.
    if #input >= 3 then
        local e, c, w = sub(input, 1, 1), sub(input, 2, 2), sub(input, 3, 3)
        if c ~= e and w ~= e then
            local escapes = {[e] = e .. e, [c] = e .. w}
            local unescapes = {[e] = e, [w] = c}
            local text = sub(input, 4)
            local ok3, round = pcall(unescape, escape(text, escapes), e, unescapes)
            if not ok3 or round ~= text then
                return "custom round trip with escape byte " .. byte(e) .. ": " .. tostring(round)
            end
        end
        -- Not one character: nothing is an escape.
        local same = unescape(input, sub(input, 1, 2))
        if same ~= input then
            return "a two-character escape changed the text"
        end
    end
    return nil
end
)lua";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return vesk_fuzz::run(kCheck, push, data, size);
}
