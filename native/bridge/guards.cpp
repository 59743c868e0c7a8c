#include "bridge/guards.h"

#include <stdint.h>
#include <string.h>

#include <array>
#include <utility>

#include "platform/platform.h"

namespace {

// The running thread's stack, [low, high), found again whenever a call comes
// from outside it (another thread).
uintptr_t gLow = 0;
uintptr_t gHigh = 0;

void findBounds(uintptr_t here) {
    gLow = gHigh = 0;
    vesk_i_PlatformThreadStack(here, &gLow, &gHigh);
}

[[gnu::noinline]] uintptr_t frameAddress() { return reinterpret_cast<uintptr_t>(__builtin_frame_address(0)); }

}  // namespace

size_t vesk_i_CStackLeft() {
    const uintptr_t here = frameAddress();
    if (here <= gLow || here >= gHigh) findBounds(here);
    // Bounds that cannot be read set no limit.
    if (here <= gLow || here >= gHigh) return SIZE_MAX;
    return here - gLow;
}

const char kCStackOverflow[] = "C stack overflow";

void vesk_i_CheckCStack(lua_State* L) {
    if (vesk_i_CStackLow()) luaL_error(L, "%s", kCStackOverflow);
}

// Patterns ------------------------------------------------------------------

namespace {

// Past the end of the single-character class at p (as the matcher reads it).
size_t classEnd(const char* p, size_t len, size_t i) {
    if (p[i] == '%') return i + 2 <= len ? i + 2 : len;
    if (p[i] != '[') return i + 1;
    size_t j = i + 1;
    if (j < len && p[j] == '^') ++j;
    // The first character of a set is part of it, even a ']'.
    do {
        if (j >= len) return len;
        if (p[j++] == '%' && j < len) ++j;
    } while (j < len && p[j] != ']');
    return j < len ? j + 1 : len;
}

}  // namespace

// An upper bound: each item the matcher enters anew (a quantified class, a
// capture's opening and closing) is counted once, in the order of the text,
// which is the only order the matcher goes through it.
size_t vesk_i_PatternDepth(const char* p, size_t len) {
    size_t depth = 0;
    size_t i = 0;
    while (i < len) {
        const char c = p[i];
        if (c == '(') {
            ++depth;
            i += (i + 1 < len && p[i + 1] == ')') ? 2 : 1;
        } else if (c == ')') {
            ++depth;
            ++i;
        } else if (c == '%' && i + 1 < len && p[i + 1] == 'b') {
            i += 4;
        } else if (c == '%' && i + 1 < len && p[i + 1] == 'f') {
            i += 2;
            if (i < len) i = classEnd(p, len, i);
        } else {
            i = classEnd(p, len, i);
            if (i < len && (p[i] == '?' || p[i] == '*' || p[i] == '+' || p[i] == '-')) {
                ++depth;
                ++i;
            }
        }
    }
    return depth;
}

namespace {

// LuaJIT's matcher refuses to nest deeper than this; PUC Lua's never stops.
// A pattern of fewer items never reaches it.
constexpr size_t kMaxPatternDepth = 200;

// A result this long is never what a script means, and building it (byte by
// byte in PUC Lua) stalls the host before memory runs out.
constexpr double kMaxRep = 256.0 * 1024 * 1024;

enum : unsigned {
    kStack = 1,       // calls back into Lua: a C boundary
    kPattern = 2,     // argument 2 is a pattern
    kPlainFind = 4,   // argument 4 makes it plain
    kRep = 8,         // string.rep's result length
};

struct Guarded {
    const char* library;  // null: the globals
    const char* name;
    unsigned checks;
    lua_CFunction original;
};

// The library functions that run Lua code from C (LuaJIT's fast functions that
// do so without a C frame, pcall and tostring, are left as they are: their
// C function is no entry point). Resume and wrap are replaced below.
Guarded gGuarded[] = {
    {nullptr, "pcall", kStack, nullptr},
    {nullptr, "xpcall", kStack, nullptr},
    {nullptr, "tostring", kStack, nullptr},
    {nullptr, "print", kStack, nullptr},
    {nullptr, "load", kStack, nullptr},
    {nullptr, "dofile", kStack, nullptr},
    {nullptr, "collectgarbage", kStack, nullptr},
    {nullptr, "require", kStack, nullptr},
    {nullptr, "module", kStack, nullptr},
    {"string", "gsub", kStack | kPattern, nullptr},
    {"string", "format", kStack, nullptr},
    {"string", "rep", kRep, nullptr},
    {"table", "sort", kStack, nullptr},
    {"table", "foreach", kStack, nullptr},
    {"table", "foreachi", kStack, nullptr},
    // LuaJIT's matcher stops at the same depth as it goes; counting the
    // pattern's items before gives one rule, the same on both runtimes.
    {"string", "find", kPattern | kPlainFind, nullptr},
    {"string", "match", kPattern, nullptr},
    {"string", "gmatch", kPattern, nullptr},
};

void checkPattern(lua_State* L, unsigned checks) {
    if ((checks & kPlainFind) && lua_toboolean(L, 4)) return;
    if (!lua_isstring(L, 2)) return;  // the function's own argument error follows
    size_t len = 0;
    const char* p = lua_tolstring(L, 2, &len);
    if (vesk_i_PatternDepth(p, len) >= kMaxPatternDepth) luaL_error(L, "pattern too complex");
}

void checkRep(lua_State* L) {
    // Read as the function reads them, strings coerced included.
    size_t len = 0;
    luaL_checklstring(L, 1, &len);
    const lua_Number n = luaL_checknumber(L, 2);
    if (!(n > 1)) return;
    double size = static_cast<double>(len) * n;
    // Only LuaJIT's string.rep takes a separator; counted on both runtimes,
    // so that one rule holds for both.
    if (lua_type(L, 3) == LUA_TSTRING || lua_type(L, 3) == LUA_TNUMBER) {
        size_t sep = 0;
        lua_tolstring(L, 3, &sep);
        size += static_cast<double>(sep) * (n - 1);
    }
    if (size > kMaxRep) {
        luaL_error(L, "string.rep: result of %f bytes is longer than %d", static_cast<lua_Number>(size),
                   static_cast<int>(kMaxRep));
    }
}

// Runs in the frame Lua made for the wrapper, so the original sees the same
// arguments, upvalues and environment, and its errors name the same function
// at the same place.
template <size_t I>
int guarded(lua_State* L) {
    const Guarded& g = gGuarded[I];
    if (g.checks & kStack) vesk_i_CheckCStack(L);
    if (g.checks & kPattern) checkPattern(L, g.checks);
    if (g.checks & kRep) checkRep(L);
    return g.original(L);
}

template <size_t... I>
constexpr auto wrappers(std::index_sequence<I...>) {
    return std::array<lua_CFunction, sizeof...(I)>{&guarded<I>...};
}

// Pushes the table of a library (or the globals); false if there is none.
bool pushLibrary(lua_State* L, const char* library) {
    if (!library) {
        lua_pushvalue(L, LUA_GLOBALSINDEX);
        return true;
    }
    lua_getfield(L, LUA_GLOBALSINDEX, library);
    if (lua_istable(L, -1)) return true;
    lua_pop(L, 1);
    return false;
}

void wrap(lua_State* L, size_t index, lua_CFunction wrapper) {
    Guarded& g = gGuarded[index];
    if (!pushLibrary(L, g.library)) return;
    lua_getfield(L, -1, g.name);
    g.original = lua_tocfunction(L, -1);
    if (!g.original) {
        lua_pop(L, 2);
        return;
    }
    int upvalues = 0;
    while (lua_getupvalue(L, -1 - upvalues, upvalues + 1)) ++upvalues;
    lua_pushcclosure(L, wrapper, upvalues);
    lua_getfenv(L, -2);
    lua_setfenv(L, -2);
    lua_setfield(L, -3, g.name);
    lua_pop(L, 2);
}

// Coroutines ----------------------------------------------------------------

// Resumes co with the top narg values of L: the count of results moved to L,
// or -1 with the error value on top of L. A coroutine that cannot be resumed
// is refused in the runtime's own words; so is one resumed with too little
// C stack left, as PUC Lua refuses one nested too deeply.
const char* refusal(lua_State* L, lua_State* co) {
    const int status = lua_status(co);
    lua_Debug ar;
#if defined(LUAJIT_VERSION)
    if (co == L || (status == 0 && lua_getstack(co, 0, &ar))) return "cannot resume non-suspended coroutine";
#else
    if (co == L) return "cannot resume running coroutine";
    if (status == 0 && lua_getstack(co, 0, &ar)) return "cannot resume normal coroutine";
#endif
    if (status > LUA_YIELD || (status == 0 && lua_gettop(co) == 0)) return "cannot resume dead coroutine";
    if (vesk_i_CStackLow()) return kCStackOverflow;
    return nullptr;
}

int resumeIn(lua_State* L, lua_State* co, int narg) {
    if (!lua_checkstack(co, narg)) luaL_error(L, "too many arguments to resume");
    if (const char* refused = refusal(L, co)) {
        lua_pushstring(L, refused);
        return -1;
    }
    lua_xmove(L, co, narg);
#if !defined(LUAJIT_VERSION)
    // PUC Lua counts nested C calls across coroutines this way.
    lua_setlevel(L, co);
#endif
    if (lua_resume(co, narg) > LUA_YIELD) {
        lua_xmove(co, L, 1);
        return -1;
    }
    const int results = lua_gettop(co);
    if (!lua_checkstack(L, results + 1)) luaL_error(L, "too many results to resume");
    lua_xmove(co, L, results);
    return results;
}

int guardedResume(lua_State* L) {
    lua_State* co = lua_tothread(L, 1);
    luaL_argcheck(L, co, 1, "coroutine expected");
    const int results = resumeIn(L, co, lua_gettop(L) - 1);
    lua_pushboolean(L, results >= 0);
    lua_insert(L, results >= 0 ? -(results + 1) : -2);
    return results >= 0 ? results + 1 : 2;
}

int wrappedCall(lua_State* L) {
    const int results = resumeIn(L, lua_tothread(L, lua_upvalueindex(1)), lua_gettop(L));
    if (results >= 0) return results;
    // The coroutine's error goes on, with the caller's place in front.
    if (lua_isstring(L, -1)) {
        luaL_where(L, 1);
        lua_insert(L, -2);
        lua_concat(L, 2);
    }
    return lua_error(L);
}

lua_CFunction gCreate = nullptr;

int guardedWrap(lua_State* L) {
    gCreate(L);  // the thread on top, or its argument error
    lua_pushcclosure(L, wrappedCall, 1);
    return 1;
}

void replaceCoroutines(lua_State* L) {
    if (!pushLibrary(L, "coroutine")) return;
    lua_getfield(L, -1, "create");
    gCreate = lua_tocfunction(L, -1);
    lua_pop(L, 1);
    lua_pushcfunction(L, guardedResume);
    lua_setfield(L, -2, "resume");
    if (gCreate) {
        lua_pushcfunction(L, guardedWrap);
        lua_setfield(L, -2, "wrap");
    }
    lua_pop(L, 1);
}

}  // namespace

void vesk_i_GuardLibraries(lua_State* L) {
    static const auto kWrappers = wrappers(std::make_index_sequence<sizeof gGuarded / sizeof gGuarded[0]>());
    for (size_t i = 0; i < kWrappers.size(); ++i) wrap(L, i, kWrappers[i]);
    replaceCoroutines(L);
}

int vesk_i_LockSharedMetatables(lua_State* L) {
    lua_pushstring(L, "");
    const bool strings = lua_getmetatable(L, -1) != 0;
    // LUA_FILEHANDLE's metatable, which both runtimes keep in the registry.
    lua_getfield(L, LUA_REGISTRYINDEX, LUA_FILEHANDLE);
    for (int i = 0; i < 2; ++i) {
        if (lua_istable(L, -1)) {
            lua_pushstring(L, "__metatable");
            lua_pushboolean(L, 0);
            lua_rawset(L, -3);
        }
        lua_pop(L, 1);
        if (!strings) break;
    }
    lua_settop(L, 0);
    return 0;
}
