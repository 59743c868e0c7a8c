#include "bridge/luacall.h"

#include "bridge/guards.h"
#include "bridge/runaway.h"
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

struct CallRequest {
    const char* name;
    int argc;
    const char** argv;
    bool entered;  // the guard's enter done, its leave not yet
};

// LuaJIT calls the function from the run itself: one protected call per
// crossing. PUC Lua counts every C-made call against its limit of 200
// nested C calls, and a call from the run would count twice per crossing,
// halving how deep TS and Lua can call each other; there the run only
// pushes, and the crossing's second protected call makes the call.
#if defined(LUAJIT_VERSION)
constexpr bool kRunCalls = true;
#else
constexpr bool kRunCalls = false;
#endif

// The request that the next run takes: set by the crossing right before its
// protected call and taken at once, so that the run function, if Lua code
// ever got hold of it, does nothing when called otherwise.
CallRequest* gPending = nullptr;

}  // namespace

// Set while a run pushes, so that the handler passes an error of the pushes
// on raw, as a failed read: only the called function's errors get a trace.
const void* vesk_i_CallPushing = nullptr;

// The protected part of a TS -> Lua call: pushes the called function and its
// arguments (each push may allocate, and an allocation may run a finaliser,
// whose error must not unwind through the host's frames), then, on LuaJIT,
// calls it. The global is read raw; only when that gives nil or false and
// the globals table has a metatable is it read again as Lua reads it. The
// trace formatter leaves this frame out.
int vesk_i_CallRun(lua_State* L) {
    CallRequest* const r = gPending;
    if (r == nullptr || lua_gettop(L) != 0) return 0;
    gPending = nullptr;
    vesk_i_CallPushing = r;
    // A C function has LUA_MINSTACK slots to itself.
    if (r->argc + 1 > LUA_MINSTACK && !lua_checkstack(L, r->argc + 1)) {
        lua_pushstring(L, "Lua stack overflow");
        return lua_error(L);
    }
    lua_pushstring(L, r->name);
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (!lua_toboolean(L, -1) && lua_getmetatable(L, LUA_GLOBALSINDEX)) {
        lua_pop(L, 2);
        lua_getfield(L, LUA_GLOBALSINDEX, r->name);
    }
    for (int i = 0; i < r->argc; ++i) lua_pushstring(L, r->argv[i] ? r->argv[i] : "");
    vesk_i_CallPushing = nullptr;
    if (!kRunCalls) return r->argc + 1;
    vesk_i_GuardEnter(L);
    r->entered = true;
    lua_call(L, r->argc, 1);
    r->entered = false;
    vesk_i_GuardLeave(L);
    return 1;
}

// A number's text, made in place (the same protected form: making it may run
// a finaliser).
int vesk_i_CallText(lua_State* L) {
    lua_tolstring(L, 1, nullptr);
    return 1;
}

namespace {

// The call of vesk_LuaCall with the handler pushed first, below the function,
// so that nothing has to be moved: true leaves the handler and the first
// result, false leaves the stack as it was (the error printed). Outside any
// protected call only the stack is grown (under the allocator guard,
// luacore.h) and values that exist already are pushed: the handler and the
// run function from their registry slots.
[[gnu::always_inline]] inline bool callGlobal(lua_State* L, const char* name, int argc, const char** argv) {
    if (argc < 0) argc = 0;
    if (vesk_i_CStackLow()) [[unlikely]]
        return noCStack(name);
    if (!vesk::AllocGuard::ready()) return noMemory(L, 0, name);
    // A nested call may come while a Lua C function holds most of its
    // guaranteed slots. Lua guarantees LUA_MINSTACK slots above a C
    // function's arguments (and above the bottom of the stack), so a stack
    // that low needs no growing; any other is grown, or the call fails. The
    // handler and the run function; the function and its arguments take
    // their place, in the room that grew for them inside.
    {
        vesk::AllocGuard::Scope unprotected(true);
        if (lua_gettop(L) + 2 > LUA_MINSTACK && !lua_checkstack(L, 2)) return noStack(name);
        vesk_i_PushHandler(L);
    }
    if (vesk::AllocGuard::takeRefusal()) [[unlikely]]
        return noMemory(L, 1, name);
    const int handler = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, vesk_i_CallRunRef);
    CallRequest request{name, argc, argv, false};
    // A nested call made while this one pushes (from a finaliser) comes
    // back to the pushes of this one.
    const void* const pushing = vesk_i_CallPushing;
    gPending = &request;
    int status = lua_pcall(L, 0, kRunCalls ? 1 : LUA_MULTRET, handler);
    gPending = nullptr;
    vesk_i_CallPushing = pushing;
    if (kRunCalls) {
        // The call's error skipped the guard's leave.
        if (request.entered) vesk_i_GuardLeave(L);
    } else if (status == 0) {
        vesk_i_GuardEnter(L);
        status = lua_pcall(L, argc, 1, handler);
        vesk_i_GuardLeave(L);
    }
    if (status != 0) return callFailed(L, name);
    return true;
}

// Replaces a number on top by its text, inside a protected call: true when
// the top is a text, nil or anything else that needs no Lua code to read. A
// failure is printed and leaves nil.
[[gnu::noinline]] void numberToText(lua_State* L, const char* name) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, vesk_i_CallTextRef);
    lua_insert(L, -2);
    if (lua_pcall(L, 1, 1, 0) != 0) {
        vesk_printError(L, "call", name);
        lua_pushnil(L);
    }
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
    // The result's text is finished before the host's return buffer is asked
    // for: making a number's text may run a finaliser that calls TS and
    // _vesk_luacall again, and that call's request for the buffer frees the
    // one this call would hold. After the request no Lua code runs: a text is
    // read as it lies on the stack.
    // A whole number's digits are written without Lua.
    char digits[24];
    const int type = lua_type(L, -1);
    const bool whole = type == LUA_TNUMBER && !vesk_i_WholeNumberText(lua_tonumber(L, -1), digits);
    if (type == LUA_TNUMBER) {
        if (!whole) numberToText(L, argv[1]);
    } else if (type != LUA_TSTRING || lua_objlen(L, -1) == 0) {
        // Nothing to copy (nil, the usual answer of a hook or a command, reads
        // as ""), so no buffer is taken from the host.
        lua_settop(L, -3);
        return kEmpty;
    }
    // Asked for only now: a nested call made by the Lua function has had its
    // own buffer and is done with it.
    char* out = HOST_CALL(GrixCon__getReturnBuffer)(VESK_ARG_SLOT_BYTES);
    if (out && whole) memcpy(out, digits, strlen(digits) + 1);
    else if (out && vesk_i_ToTextOther(L, out, -1)) out[0] = 0;
    lua_settop(L, -3);  // the result and the handler
    return out ? out : kEmpty;
}
