#include "bridge/luacall.h"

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

// The call of vesk_LuaCall with the handler pushed first, below the function,
// so that nothing has to be moved: true leaves the handler and the first
// result, false leaves the stack as it was (the error printed).
[[gnu::always_inline]] inline bool callGlobal(lua_State* L, const char* name, int argc, const char** argv) {
    if (argc < 0) argc = 0;
    // A nested call may come while a Lua C function holds most of its
    // guaranteed slots. Lua guarantees LUA_MINSTACK slots above a C
    // function's arguments (and above the bottom of the stack), so a stack
    // that low needs no growing; any other is grown, or the call fails.
    const int need = argc + 3;
    if (lua_gettop(L) + need > LUA_MINSTACK && !lua_checkstack(L, need)) return noStack(name);
    vesk_i_PushHandler(L);
    lua_getfield(L, LUA_GLOBALSINDEX, name);
    for (int i = 0; i < argc; ++i) lua_pushstring(L, argv[i] ? argv[i] : "");
    if (lua_pcall(L, argc, 1, -(argc + 2)) != 0) return callFailed(L, name);
    return true;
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
    if (out && vesk_i_ToText(L, out, -1)) out[0] = 0;
    lua_settop(L, -3);  // the result and the handler
    return out ? out : kEmpty;
}
