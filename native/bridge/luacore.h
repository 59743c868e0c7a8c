// The library's one Lua state and the protected call, error printing and
// evaluation that every native path into Lua goes through.
#pragma once

#include "bridge/luaapi.h"
#include "export.h"

// Created and opened by init, closed and cleared by deinit; null otherwise.
VESK_EXTERN_C VESK_API lua_State* gL;

// Message handler of vesk_pcall: formats the error value with the Lua global
// _vesk_on_error (protected, no handler of its own) and returns the result.
VESK_EXTERN_C VESK_API int vesk_error_handler(lua_State* L);

// lua_pcall with vesk_error_handler as message handler; the stack below the
// called function is left as it was.
VESK_EXTERN_C VESK_API int vesk_pcall(lua_State* L, int nargs, int nresults);

// Prints the error value on top of the stack as two console lines and pops it.
VESK_EXTERN_C VESK_API void vesk_printError(lua_State* L, const char* label, const char* text);

// Runs the text as one chunk named "input"; false (after printing the error) on failure.
VESK_EXTERN_C VESK_API bool vesk_LuaEval(lua_State* L, const char* code);

// Pushes vesk_error_handler: the same function object every time, kept in a
// registry slot of gL, so that a call allocates nothing for it. The slot is
// trusted without a look only on the state it was made in (a finaliser in
// that state forgets it when the state closes); any other state is checked.
extern int vesk_i_HandlerRef;
extern lua_State* vesk_i_HandlerState;
void vesk_i_PushHandlerSlow(lua_State* L);
inline void vesk_i_PushHandler(lua_State* L) {
    if (L == vesk_i_HandlerState) lua_rawgeti(L, LUA_REGISTRYINDEX, vesk_i_HandlerRef);
    else vesk_i_PushHandlerSlow(L);
}

// The two lines of a failed load or call, for an error that is already text.
void vesk_i_PrintErrorLines(const char* error, const char* label, const char* text);
