// The virtual file's read modes, in the running library: the input's bytes
// become a file that only the host can open (its extension is one that the
// sandbox refuses, under a data directory), io.open returns a virtual file
// for it, and reads with modes taken from the input walk its content.
// Input: a count byte, that many mode bytes, then the file's bytes.
//
// Invariants:
// - every read gives what the model below gives for the same content and
//   position (the content being what the host read: its lines, each ended
//   by CR LF), and leaves the position where the model leaves it;
// - only the documented errors are raised: an invalid mode, a read of a
//   closed file, a close of a closed file.
#include <cmath>
#include <fstream>

#include "lua_harness.h"

namespace {

bool numChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e'; }

// model(data, pos, mode) -> result (or nil), new pos; or false and "invalid"
int model(lua_State* L) {
    size_t n = 0;
    const char* d = luaL_checklstring(L, 1, &n);
    std::string data(d, n);
    size_t pos = static_cast<size_t>(luaL_checknumber(L, 2));  // 1-based
    size_t at = pos - 1;
    auto result = [&](const std::string* s, size_t newPos) {
        if (s) lua_pushlstring(L, s->data(), s->size());
        else lua_pushnil(L);
        lua_pushnumber(L, static_cast<lua_Number>(newPos));
        return 2;
    };
    if (lua_type(L, 3) == LUA_TNUMBER) {
        double c = lua_tonumber(L, 3);
        if (std::isnan(c) || c < 0) {
            lua_pushboolean(L, 0);
            lua_pushstring(L, "invalid");
            return 2;
        }
        double want = std::floor(c);
        size_t left = at < n ? n - at : 0;
        size_t take = want < static_cast<double>(left) ? static_cast<size_t>(want) : left;
        std::string s = data.substr(std::min(at, n), take);
        return result(&s, pos + take);
    }
    std::string mode = lua_type(L, 3) == LUA_TSTRING ? lua_tostring(L, 3) : "";
    if (lua_type(L, 3) != LUA_TSTRING || (mode != "*n" && mode != "*a" && mode != "*l")) {
        lua_pushboolean(L, 0);
        lua_pushstring(L, "invalid");
        return 2;
    }
    if (mode == "*a") {
        std::string s = at < n ? data.substr(at) : "";
        return result(&s, n + 1);
    }
    if (mode == "*n") {
        size_t i = at;
        while (i < n && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n')) ++i;
        size_t j = i;
        while (j < n && numChar(data[j])) ++j;
        if (j == i) return result(nullptr, pos);
        std::string s = data.substr(i, j - i);
        return result(&s, j + 1);
    }
    size_t e = at;
    while (e < n && data[e] != '\r' && data[e] != '\n') ++e;
    if (e >= n) {
        if (at >= n) return result(nullptr, pos);
        std::string s = data.substr(at);
        return result(&s, n + 1);
    }
    std::string s = data.substr(at, e - at);
    if (data[e] == '\n') return result(&s, e + 2);
    if (e + 1 < n && data[e + 1] == '\n') return result(&s, e + 3);
    return result(nullptr, pos);
}

const char kPath[] = "Add-Ons/Fuzz/data.bin";

// write(bytes): the file the next open will find
int writeFile(lua_State* L) {
    size_t n = 0;
    const char* s = luaL_checklstring(L, 1, &n);
    std::ofstream out(kPath, std::ios::binary | std::ios::trunc);
    out.write(s, static_cast<std::streamsize>(n));
    return 0;
}

int push(lua_State* L) {
    lua_pushcfunction(L, model);
    lua_pushcfunction(L, writeFile);
    lua_pushstring(L, kPath);
    return 3;
}

const char kCheck[] = R"lua(
local model, write, path = ...
local byte, sub, find = string.byte, string.sub, string.find
local io_open, io_type = io.open, io.type

local modes = {"*n", "*a", "*l", "*l", "*n", "*x", "l", "a", "", true, {}, 1.5, -1, 0 / 0, 1e300, -0.5}

local function mode_of(b, nextb)
    local i = b % 24
    if i < #modes then
        return modes[i + 1]
    end
    return nextb()  -- a count 0 to 255
end

local allowed = {"File:read: Invalid mode ", "File:read: File is closed$", "File:close: File is not open$"}
local function documented(e)
    if type(e) ~= "string" then
        return false
    end
    for _, a in ipairs(allowed) do
        if find(e, a) then
            return true
        end
    end
    return false
end

return function(input)
    if #input < 1 or #input > 1024 then
        return nil
    end
    local count = byte(input, 1) % 17
    local pos = 2
    local function nextb()
        local b = byte(input, pos) or 0
        pos = pos + 1
        return b
    end
    local ops = {}
    for i = 1, count do
        ops[i] = mode_of(nextb(), nextb)
    end
    write(sub(input, pos))
    local f, msg = io_open(path, "rb")
    if type(f) ~= "table" then
        return "no virtual file: " .. tostring(msg)
    end
    local closed = false
    for i = 1, #ops do
        local mode = ops[i]
        if mode == true then
            -- close, or a second close
            local ok, e = pcall(f.close, f)
            if closed and (ok or not documented(e)) then
                return "second close: " .. tostring(e)
            elseif not closed and not ok then
                return "close raised: " .. tostring(e)
            end
            closed = true
            if io_type(f) ~= "closed file" then
                return "io.type after close is " .. tostring(io_type(f))
            end
        else
            local before = f.pos
            local ok, got = pcall(f.read, f, mode)
            if closed then
                if ok or not documented(got) then
                    return "read of a closed file: " .. tostring(got)
                end
            else
                local data = rawget(f, "data")
                if type(data) ~= "string" then
                    return "no content after a read"
                end
                local want, wpos = model(data, before, mode)
                if want == false then
                    if ok or not documented(got) then
                        return "mode " .. tostring(mode) .. " was not refused: " .. tostring(got)
                    end
                elseif not ok then
                    return "read " .. tostring(mode) .. " raised: " .. tostring(got)
                elseif got ~= want or f.pos ~= wpos then
                    return "read " .. tostring(mode) .. " at " .. before .. " gave " .. tostring(got) .. " and "
                        .. tostring(f.pos) .. ", the model " .. tostring(want) .. " and " .. tostring(wpos)
                end
            end
        end
    end
    if not closed then
        f:close()
    end
    return nil
end
)lua";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return vesk_fuzz::run(kCheck, push, data, size);
}
