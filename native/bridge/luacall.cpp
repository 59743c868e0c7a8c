#include "bridge/luacall.h"

#include "bridge/luacore.h"
#include "bridge/tscall.h"
#include "host/binding.h"

namespace {

const char kEmpty[] = "";

// The call of vesk_LuaCall with the handler pushed first, below the function,
// so that nothing has to be moved: true leaves the handler and the first
// result, false leaves the stack as it was (the error printed).
bool callGlobal(lua_State* L, const char* name, int argc, const char** argv) {
    if (argc < 0) argc = 0;
    // A nested call may come while a Lua C function holds most of its
    // guaranteed slots; grow the stack, or report the call as failed.
    if (!lua_checkstack(L, argc + 3)) {
        vesk_i_PrintErrorLines("Lua stack overflow", "call", name);
        return false;
    }
    vesk_i_PushHandler(L);
    lua_getfield(L, LUA_GLOBALSINDEX, name);
    for (int i = 0; i < argc; ++i) lua_pushstring(L, argv[i] ? argv[i] : "");
    if (lua_pcall(L, argc, 1, -(argc + 2)) != 0) {
        vesk_printError(L, "call", name);
        lua_pop(L, 1);  // the handler
        return false;
    }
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
    if (out && vesk_toarg(L, out, -1, false)) out[0] = 0;
    lua_pop(L, 2);  // the result and the handler
    return out ? out : kEmpty;
}
