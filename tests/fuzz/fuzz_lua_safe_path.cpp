// The sandbox's path check (the local safe_path of the safe deliverable,
// reached through the upvalue of _vesk_io_open) and the guarded opener around
// it, on any bytes. Input: a mode line, then the path ("-" as the mode line:
// no mode; no line feed at all: the whole input is the path, mode "r").
//
// Invariants:
// - safe_path never raises on a string; it returns the cleaned name, or nil
//   and a message of one of its forms;
// - it accepts exactly the names that keep the promise below, checked here
//   independently of the script: inside one of the data directories of the
//   game directory (lualib only for reading), no parent step, no absolute or
//   drive path, no device name in any component, an extension that is not
//   on the forbidden list;
// - _vesk_io_open reaches the real opener only with a C mode and with the
//   name that safe_path cleaned for that mode, and never raises.
#include <algorithm>
#include <cctype>
#include <set>

#include "lua_harness.h"

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        size_t at = s.find(sep, from);
        out.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return out;
        from = at + 1;
    }
}

bool isDevice(const std::string& component) {
    std::string base = lower(component.substr(0, component.find('.')));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    static const std::set<std::string> named = {"con", "prn", "aux", "nul"};
    if (named.count(base)) return true;
    return base.size() == 4 && (base.compare(0, 3, "com") == 0 || base.compare(0, 3, "lpt") == 0) &&
           std::isdigit(static_cast<unsigned char>(base[3]));
}

// Empty when the name keeps the promise, else why not.
std::string broken(const std::string& p, bool readonly) {
    for (unsigned char c : p)
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '/' || c == ' ' || c == '.')) return "character";
    if (p.empty() || p[0] == '.' || p[0] == '/' || p.find("..") != std::string::npos) return "sequence";
    std::vector<std::string> parts = split(p, '/');
    for (const std::string& part : parts)
        if (isDevice(part)) return "device";
    if (parts.size() < 2) return "directory";
    static const std::set<std::string> rw = {"add-ons", "base", "config", "saves", "screenshots", "shaders"};
    std::string dir = lower(parts[0]);
    if (!rw.count(dir) && !(readonly && dir == "lualib")) return "directory";
    const std::string& last = parts.back();
    size_t dot = last.rfind('.');
    if (dot == std::string::npos || dot + 1 == last.size()) return "extension";
    static const std::set<std::string> forbidden = {
        "bat", "bin", "cab", "cmd", "com", "cpl", "ex_", "exe", "gadget", "inf", "ins", "inx", "isu",
        "job", "jse", "lnk", "msc", "msi", "msp", "mst", "paf", "pif", "ps1", "reg", "rgs", "scr",
        "sct", "shb", "shs", "u3p", "vb", "vbe", "vbs", "vbscript", "ws", "wsf", "wsh", "csh", "ksh",
        "out", "run", "sh", "action", "apk", "app", "command", "ipa", "osx", "prg", "workflow"};
    if (forbidden.count(lower(last.substr(dot + 1)))) return "extension";
    return "";
}

// promise(path, readonly) -> nil, or why the path breaks the promise
int luaPromise(lua_State* L) {
    size_t n = 0;
    const char* s = luaL_checklstring(L, 1, &n);
    std::string why = broken(std::string(s, n), lua_toboolean(L, 2) != 0);
    if (why.empty()) lua_pushnil(L);
    else lua_pushstring(L, why.c_str());
    return 1;
}

// The real opener, replaced: it records what it was asked and opens nothing.
std::string gOpenedPath, gOpenedMode;
bool gOpened = false;
int recordOpen(lua_State* L) {
    size_t n = 0;
    const char* p = lua_tolstring(L, 1, &n);
    gOpenedPath.assign(p ? p : "(not a string)", p ? n : 14);
    const char* m = lua_tolstring(L, 2, &n);
    gOpenedMode.assign(m ? m : "(not a string)", m ? n : 14);
    gOpened = true;
    lua_pushnil(L);
    lua_pushstring(L, "recorded");
    return 2;
}

// takeOpen() -> path, mode of the last recorded open (and forgets it), or nil
int takeOpen(lua_State* L) {
    if (!gOpened) return 0;
    gOpened = false;
    lua_pushlstring(L, gOpenedPath.data(), gOpenedPath.size());
    lua_pushlstring(L, gOpenedMode.data(), gOpenedMode.size());
    return 2;
}

int push(lua_State* L) {
    lua_getglobal(L, "_vesk_io_open");
    if (lua_type(L, -1) != LUA_TFUNCTION) vesk_fuzz::fail("no _vesk_io_open", "");
    for (int i = 1;; ++i) {
        const char* n = lua_getupvalue(L, -1, i);
        if (!n) vesk_fuzz::fail("upvalue not found", "std_io_open");
        lua_pop(L, 1);
        if (std::strcmp(n, "std_io_open") == 0) {
            lua_pushcfunction(L, recordOpen);
            lua_setupvalue(L, -2, i);
            break;
        }
    }
    vesk_fuzz::pushUpvalue(L, "safe_path");  // above _vesk_io_open
    lua_pushcfunction(L, luaPromise);
    lua_pushcfunction(L, takeOpen);
    return 4;
}

const char kCheck[] = R"lua(
local io_open, safe_path, promise, take_open = ...
local find, sub, match = string.find, string.sub, string.match
local forms = {"^Filename '.*' contains invalid character '.' at position %d+$",
    "^Filename '.*' contains invalid sequence$", "^Filename '.*' contains device name '.*'$",
    "^filename is in disallowed directory ", "^Filename '.*' has disallowed extension '.*'$"}

local function cleaned(fn)
    return (match((string.gsub(fn, "\\", "/")), "^ *(.-) *$"))
end

local function c_mode(md)
    return match(md, "^[rwa]%+?b?$") ~= nil or match(md, "^[rwa]b%+$") ~= nil
end

local function judge(fn, readonly)
    local ok, p, msg = pcall(safe_path, fn, readonly)
    if not ok then
        return "safe_path raised: " .. tostring(p)
    end
    local why = promise(cleaned(fn), readonly)
    if p == nil then
        if type(msg) ~= "string" then
            return "refusal without a message"
        end
        local known = false
        for _, f in ipairs(forms) do
            known = known or find(msg, f) ~= nil
        end
        if not known then
            return "unknown refusal: " .. msg
        end
        if why == nil then
            return "refused a name that keeps the promise: " .. msg
        end
        return nil
    end
    if p ~= cleaned(fn) then
        return "accepted under another name: " .. p
    end
    if why ~= nil then
        return "accepted a name that breaks the promise (" .. why .. "): " .. p
    end
    return nil
end

return function(input)
    if #input > 600 then
        return nil
    end
    local nl = find(input, "\n", 1, true)
    local md, fn = "r", input
    if nl then
        md, fn = sub(input, 1, nl - 1), sub(input, nl + 1)
        if md == "-" then
            md = nil
        end
    end
    local why = judge(fn, true) or judge(fn, false)
    if why then
        return why
    end
    take_open()
    local ok, f, msg = pcall(io_open, fn, md)
    if not ok then
        return "_vesk_io_open raised: " .. tostring(f)
    end
    local path, mode = take_open()
    if path == nil then
        if f ~= nil or type(msg) ~= "string" then
            return "neither opened nor refused with a message"
        end
        return nil
    end
    local effective = md or "r"
    if not c_mode(mode) or mode ~= effective then
        return "the opener got the mode '" .. mode .. "' for '" .. tostring(md) .. "'"
    end
    local expected = safe_path(fn, effective == "r" or effective == "rb")
    if path ~= expected then
        return "the opener got '" .. path .. "', safe_path gives '" .. tostring(expected) .. "'"
    end
    return nil
end
)lua";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return vesk_fuzz::run(kCheck, push, data, size);
}
