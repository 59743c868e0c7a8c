#include "bridge/luacore.h"

#include <cstring>

#include "host/binding.h"

lua_State* gL = nullptr;

namespace {

// Registry slot of the handler function. A fresh C closure per call would be
// one allocation per crossing; the same function object serves every call.
// The slot is trusted without a look on gL, the state it was made in;
// another state (or a coroutine, which cannot be told from one) gets it
// checked first.
int gHandlerRef = LUA_NOREF;
lua_State* gHandlerState = nullptr;

}  // namespace

void vesk_i_PushHandler(lua_State* L) {
    if (gHandlerRef != LUA_NOREF) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, gHandlerRef);
        if ((L == gHandlerState && L == gL) || lua_tocfunction(L, -1) == vesk_error_handler) return;
        lua_pop(L, 1);
    }
    lua_pushcfunction(L, vesk_error_handler);
    // Kept for gL only: a state of another plug-in is not written to.
    if (L == gL) {
        lua_pushvalue(L, -1);
        gHandlerRef = luaL_ref(L, LUA_REGISTRYINDEX);
        gHandlerState = L;
    }
}

int vesk_error_handler(lua_State* L) {
    lua_getglobal(L, "_vesk_on_error");
    if (lua_type(L, -1) == LUA_TFUNCTION) {
        lua_pushvalue(L, 1);
        // Whatever the status, the one value on top is the answer: the
        // formatted text or the formatter's own error.
        lua_pcall(L, 1, 1, 0);
        return 1;
    }
    if (tsh_GrixPrintf) HOST_PRINTF("  Lua error handler: _vesk_on_error not defined.");
    lua_pop(L, 1);
    lua_settop(L, 1);
    return 1;
}

int vesk_pcall(lua_State* L, int nargs, int nresults) {
    int base = lua_gettop(L) - nargs;
    vesk_i_PushHandler(L);
    lua_insert(L, base);
    int status = lua_pcall(L, nargs, nresults, base);
    lua_remove(L, base);
    return status;
}

void vesk_printError(lua_State* L, const char* label, const char* text) {
    if (tsh_GrixPrintf) {
        // Strings and numbers print as Lua's text of them. Anything else is
        // named by its type: calling a __tostring here could raise outside any
        // protected call or never return.
        const char* shown;
        if (lua_isstring(L, -1)) {
            shown = lua_tostring(L, -1);
        } else {
            lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, -1));
            lua_replace(L, -2);
            shown = lua_tostring(L, -1);
        }
        vesk_i_PrintErrorLines(shown, label, text);
    }
    lua_pop(L, 1);
}

void vesk_i_PrintErrorLines(const char* error, const char* label, const char* text) {
    if (!tsh_GrixPrintf) return;
    HOST_PRINTF("\x03Lua error: %s", error ? error : "");
    HOST_PRINTF("\x03  (%s: %s)", label ? label : "", text ? text : "");
}

bool vesk_LuaEval(lua_State* L, const char* code) {
    int status = luaL_loadbuffer(L, code, strlen(code), "input");
    if (status == 0) status = vesk_pcall(L, 0, 1);
    if (status != 0) {
        vesk_printError(L, "eval", code);
        return false;
    }
    return true;
}
