#include "bridge/luacall.h"

#include "bridge/guards.h"
#include "bridge/luacore.h"
#include "bridge/tscall.h"
#include "host/binding.h"

namespace {

const char kEmpty[] = "";

// The failure of callGlobal, out of its way.
[[gnu::noinline, gnu::cold]] bool callFailed(lua_State* L, const char* name) {
    vesk_printError(L, "call", name);
    lua_pop(L, 1);  // the handler
    return false;
}

[[gnu::noinline, gnu::cold]] bool noStack(const char* name) {
    vesk_i_PrintErrorLines("Lua stack overflow", "call", name);
    return false;
}

// Too little of the thread's stack left for a call into Lua: refused before
// anything is pushed.
[[gnu::noinline, gnu::cold]] bool noCStack(const char* name) {
    vesk_i_PrintErrorLines(kCStackOverflow, "call", name);
    return false;
}

// An allocation refused before the protected call (served from the reserve,
// or the reserve could not be made again) fails the call as one refused
// inside it would: the same two lines, nothing left on the stack.
[[gnu::noinline, gnu::cold]] bool noMemory(lua_State* L, int pushed, const char* name) {
    lua_pop(L, pushed);
    vesk_i_PrintErrorLines("not enough memory", "call", name);
    return false;
}

// Where fetchGlobal leaves its value: the registry under this address.
char gFetched;

int fetchGlobal(lua_State* L) {
    lua_getfield(L, LUA_GLOBALSINDEX, static_cast<const char*>(lua_touserdata(L, 1)));
    lua_pushlightuserdata(L, &gFetched);
    lua_insert(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return 0;
}

// The raw read gave nil. If the globals table has a metatable, its __index
// may run Lua code, which may raise, so the read runs again under a protected
// call of its own. It is over before the call starts, so the call's trace
// does not show it. Replaces the nil on top by the value; false: the read's
// error is on top instead.
[[gnu::noinline, gnu::cold]] bool fetchIfBehindMetatable(lua_State* L, const char* name) {
    if (!lua_getmetatable(L, LUA_GLOBALSINDEX)) return true;
    lua_pop(L, 2);
    int status;
    {
        vesk::AllocGuard::Scope read(false);
        status = lua_cpcall(L, fetchGlobal, const_cast<char*>(name));
    }
    if (status != 0) return false;
    lua_pushlightuserdata(L, &gFetched);
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(L, &gFetched);
    lua_pushnil(L);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return true;
}

[[gnu::noinline, gnu::cold]] bool fetchFailed(lua_State* L, const char* name) {
    if (vesk::AllocGuard::takeRefusal()) return noMemory(L, 2, name);
    return callFailed(L, name);
}

enum class Pushed { all, noStack, fetchFailed };

// The handler, the function and the arguments of a call, pushed under the
// allocator guard (luacore.h); its failures are reported outside it.
[[gnu::always_inline]] inline Pushed pushCall(lua_State* L, const char* name, int argc, const char** argv) {
    vesk::AllocGuard::Scope unprotected(true);
    // A nested call may come while a Lua C function holds most of its
    // guaranteed slots. Lua guarantees LUA_MINSTACK slots above a C
    // function's arguments (and above the bottom of the stack), so a stack
    // that low needs no growing; any other is grown, or the call fails.
    // The handler, the function, the arguments, and two for the slow read.
    const int need = argc + 4;
    if (lua_gettop(L) + need > LUA_MINSTACK && !lua_checkstack(L, need)) return Pushed::noStack;
    vesk_i_PushHandler(L);
    lua_pushstring(L, name);
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (!lua_toboolean(L, -1)) [[unlikely]] {
        if (!fetchIfBehindMetatable(L, name)) return Pushed::fetchFailed;
    }
    for (int i = 0; i < argc; ++i) lua_pushstring(L, argv[i] ? argv[i] : "");
    return Pushed::all;
}

// The call of vesk_LuaCall with the handler pushed first, below the function,
// so that nothing has to be moved: true leaves the handler and the first
// result, false leaves the stack as it was (the error printed).
[[gnu::always_inline]] inline bool callGlobal(lua_State* L, const char* name, int argc, const char** argv) {
    if (argc < 0) argc = 0;
    if (vesk_i_CStackLow()) [[unlikely]]
        return noCStack(name);
    if (!vesk::AllocGuard::ready()) return noMemory(L, 0, name);
    const Pushed pushed = pushCall(L, name, argc, argv);
    if (pushed != Pushed::all) [[unlikely]]
        return pushed == Pushed::noStack ? noStack(name) : fetchFailed(L, name);
    if (vesk::AllocGuard::takeRefusal()) [[unlikely]]
        return noMemory(L, argc + 2, name);
    if (lua_pcall(L, argc, 1, -(argc + 2)) != 0) return callFailed(L, name);
    return true;
}

[[gnu::noinline, gnu::cold]] void resultLost(char* out, const char* name) {
    out[0] = 0;
    vesk_i_PrintErrorLines("not enough memory", "call", name);
}

}  // namespace

bool vesk_LuaCall(const char* name, int argc, const char** argv) {
    lua_State* L = gL;
    // Between the close of the state and the host dropping the entry.
    if (!L || !name) return false;
    if (!callGlobal(L, name, argc, argv)) return false;
    lua_remove(L, -2);
    return true;
}

const char* vesk_ts_luacall(uintptr_t, int argc, const char* argv[]) {
    lua_State* L = gL;
    if (argc < 2 || !L || !argv[1] || !callGlobal(L, argv[1], argc - 2, argv + 2)) return kEmpty;
    // Asked for only now: a nested call made by the Lua function has had its
    // own buffer and is done with it.
    char* out = HOST_CALL(GrixCon__getReturnBuffer)(VESK_ARG_SLOT_BYTES);
    if (out) {
        // A number's text is made here, outside the protected call.
        {
            vesk::AllocGuard::Scope unprotected(true);
            if (vesk_i_ToText(L, out, -1)) out[0] = 0;
        }
        if (vesk::AllocGuard::takeRefusal()) [[unlikely]]
            resultLost(out, argv[1]);
    }
    lua_settop(L, -3);  // the result and the handler
    return out ? out : kEmpty;
}
