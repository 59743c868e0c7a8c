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

// vesk_LuaEval for an embedded script of the library: the chunk is named
// "=" + file, so that its frames and messages read "file:line", and is counted
// among the library's own. file lives as long as the library.
bool vesk_i_LuaEvalScript(lua_State* L, const char* code, const char* file);
// Whether a frame's source is the library's own: an embedded script, or a
// text run by vesk_LuaEval ("input").
bool vesk_i_LibrarySource(const char* source);
// The Lua global _vesk_library_source(source), the same question; for
// vesk-env.lua alone, which takes it away.
int vesk_i_LuaLibrarySource(lua_State* L);
// The message handler of the library's protected calls around handlers
// (libgrix.lua): _vesk_on_error's trace from the frame that raised, or, when
// the formatter had no room to run, one made without Lua.
int vesk_i_HandlerTrace(lua_State* L);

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

// Two C functions of a TS -> Lua call, kept in registry slots of gL beside
// the handler's (made with it), so that pushing them allocates nothing:
// vesk_i_CallRunRef pushes the called function and its arguments and calls
// it, inside the call's one protected call; vesk_i_CallTextRef makes a
// number's text inside one. LUA_NOREF until the handler's slot is made.
extern int vesk_i_CallRunRef;
extern int vesk_i_CallTextRef;
int vesk_i_CallRun(lua_State* L);  // luacall.cpp
// The request whose arguments a run is pushing, else null (luacall.cpp).
extern const void* vesk_i_CallPushing;
int vesk_i_CallText(lua_State* L);

// The two lines of a failed load or call, for an error that is already text.
void vesk_i_PrintErrorLines(const char* error, const char* label, const char* text);

// The allocator guard. A TS -> Lua call must push the function and its
// arguments (and later read its result as text) outside any protected call,
// where a refused allocation would raise a Lua error with nowhere to go: the
// runtime's panic at the outermost level, a longjmp across the host's frames
// when nested. So init wraps gL's allocator: inside an unprotected Scope, a
// refused request frees a reserve block and is tried again, and the guard
// records that it happened (takeRefusal), so that the caller can fail the
// call as if the allocation had been refused inside it. Everywhere else a
// refusal passes through and Lua raises it inside the protected call.
namespace vesk {

class AllocGuard {
public:
    // While it lives, refused requests are served from the reserve
    // (unprotected) or passed through (not); the setting around it comes back
    // at its end. No Lua error is raised inside one but with the system out
    // of memory, where the runtime's panic ends the host anyway.
    class Scope {
    public:
        explicit Scope(bool unprotected) : outer_(unprotected_) { unprotected_ = unprotected; }
        ~Scope() { unprotected_ = outer_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool outer_;
    };

    // Wraps L's allocator and makes the reserve (L must be gL; one state at a time).
    static void install(lua_State* L);
    // Before a call pushes anything: the reserve made again if it was spent;
    // false when it cannot be (the system is out of memory).
    static bool ready() { return !reserveSpent_ || refill(); }
    // Gives the reserve back, before the state is closed.
    static void release();
    // Whether a request was refused in an unprotected scope since the last
    // look; the look forgets it.
    static bool takeRefusal() {
        const bool refused = refused_;
        refused_ = false;
        return refused;
    }

private:
    static void* alloc(void* ud, void* block, size_t osize, size_t nsize);
    static bool refill();

    static inline bool unprotected_ = false;
    static inline bool refused_ = false;
    // The reserve was spent (or could not be made).
    static inline bool reserveSpent_ = false;
};

}  // namespace vesk
