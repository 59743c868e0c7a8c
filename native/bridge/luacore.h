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

// The allocator guard. A TS -> Lua call must push the function and its
// arguments (and later read its result as text) outside any protected call,
// where a refused allocation would raise a Lua error with nowhere to go: the
// runtime's panic at the outermost level, a longjmp across the host's frames
// when nested. So init wraps gL's allocator: while vesk_i_Unprotected is set,
// a refused request frees a reserve block and is tried again, and
// vesk_i_OutOfMemory records that it happened, so that the caller can fail
// the call as if the allocation had been refused inside it. Everywhere else
// a refusal passes through and Lua raises it inside the protected call.
extern bool vesk_i_Unprotected;
extern bool vesk_i_OutOfMemory;
// Set when the reserve was spent (or could not be made): the next call
// makes it again before it pushes anything.
extern bool vesk_i_ReserveSpent;
// Wraps L's allocator and makes the reserve (L must be gL; one state at a time).
void vesk_i_GuardAllocator(lua_State* L);
// False when the reserve could not be made again (the system is out of memory).
bool vesk_i_RefillReserve();
// Gives the reserve back, before the state is closed.
void vesk_i_ReleaseReserve();
