// Start-up and shut-down. VESK_SAFE selects the Vesk deliverable (the sandbox
// step); without it this is Vesk-Unsafe. VESK_TEST_HOOKS exists only in the
// test build of the library (see test_hooks.h).
#include <stdint.h>
#include <stdio.h>

#include "bridge/guards.h"
#include "bridge/runaway.h"
#include "bridge/luacall.h"
#include "bridge/luacore.h"
#include "bridge/tscall.h"
#include "host/access.h"
#include "host/binding.h"
#include "module/module.h"
#include "module/scripts.h"
#include "module/test_hooks.h"
#include "module/version.h"
#include "module/watchdog.h"
#include "platform/platform.h"

namespace {

// Whether this load registered _vesk_luacall, so that unload can take the
// host's entry away from code that is about to be unloaded.
bool gLuacallRegistered = false;

// Replaces _vesk_luacall in the host by a TS function of the same name, which
// takes the native entry's place in the namespace: the host keeps calling
// something, and nothing of it lies in this library.
const char kLuacallStub[] = "function _vesk_luacall(%name) { return \"\"; }";

const char kUnloadChunk[] = "for _,f in pairs(_vesk_on_unload) do f() end";

void say(const char* line) {
    // Plain texts: none holds a percent sign.
    if (tsh_GrixPrintf) HOST_PRINTF(line);
}

// Runs one embedded Lua script, named by its file; on failure prints its
// line. The chunk's result is dropped, so the stack is as before.
bool runLua(const char* file, const char* symbol, const char* text, const char* failLine) {
    int top = lua_gettop(gL);
    bool ok = vesk_i_LuaEvalScript(gL, vesk_i_TestScriptText(symbol, text), file);
    lua_settop(gL, top);
    if (!ok) say(failLine);
    return ok;
}

void runTs(const char* text) { tsf_Eval(text); }

// Opening the libraries, and making the message handler's registry slot on
// the first call, allocate outside any protected call: a refused allocation
// there would end the host through the runtime's panic. So they run here,
// under a protected call of their own.
#if defined(LUAJIT_VERSION)
// LuaJIT does not pass an error of a __gc finaliser on to the code that was
// running when the collector called it: it hands it to this event handler,
// whose default writes it to stderr, out of the console's sight. It runs
// inside the collector, so it only prints (a number as C formats it).
int finaliserError(lua_State* L) {
    char text[64];
    const char* shown = text;
    if (lua_type(L, 1) == LUA_TSTRING) {
        shown = lua_tostring(L, 1);
    } else if (lua_type(L, 1) == LUA_TNUMBER) {
        snprintf(text, sizeof text, "%.14g", lua_tonumber(L, 1));
    } else {
        snprintf(text, sizeof text, "(error object is a %s value)", luaL_typename(L, 1));
    }
    vesk_i_PrintErrorLines(shown, "finaliser", "__gc");
    return 0;
}
#endif

int openLibraries(lua_State* L) {
    luaL_openlibs(L);
#if defined(LUAJIT_VERSION)
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_getfield(L, -1, "jit");
    lua_getfield(L, -1, "attach");
    lua_pushcfunction(L, finaliserError);
    lua_pushstring(L, "errfin");
    lua_call(L, 2, 0);
    lua_pop(L, 2);
#endif
    vesk_i_GuardLibraries(L);
    llibgrix_init(L);
    vesk_i_PushHandler(L);
    vesk_i_LuaRuntime(L);
    lua_register(L, "_vesk_library_source", vesk_i_LuaLibrarySource);
    return 0;
}

// A state whose libraries failed half-way is kept here and never closed:
// PUC Lua's io library can be left with a standard stream whose finaliser
// closes it, so closing the state would close the process's stdout.
lua_State* gAbandonedState = nullptr;

// A set-up step that can fail only for lack of memory.
bool setUp(lua_CFunction step, bool abandonOnFailure) {
    if (lua_cpcall(gL, step, nullptr) == 0) return true;
    lua_pop(gL, 1);
    say("  Vesk: the Lua state could not be set up");
    if (abandonOnFailure) {
        vesk::AllocGuard::release();
        gAbandonedState = gL;
        gL = nullptr;
    }
    return false;
}

// The bridge's globals for libts.lua and libgrix.lua (bridge/tscall.h), set
// after the sandbox has taken the globals it does not keep.
int registerRunningAddon(lua_State* L) {
    vesk_i_RegisterRunningAddon(L);
    return 0;
}

// For libgrix.lua, which takes them and removes the globals
// (bridge/runaway.h, bridge/luacore.h).
int registerGuardResume(lua_State* L) {
    lua_pushcfunction(L, vesk_i_GuardResume);
    lua_setglobal(L, "_vesk_guard_resume");
    lua_pushcfunction(L, vesk_i_HandlerTrace);
    lua_setglobal(L, "_vesk_handler_trace");
    return 0;
}

#if !defined(VESK_SAFE)
// The hooks the sandbox would define, bound to the unrestricted functions.
// Raw reads and writes: no metamethod can run (or raise) here.
int bindUnrestrictedHooks(lua_State* L) {
    lua_pushstring(L, "io");
    lua_rawget(L, LUA_GLOBALSINDEX);
    const bool haveIo = lua_type(L, -1) == LUA_TTABLE;
    const char* const names[2][2] = {{"_vesk_io_open", "open"}, {"_vesk_io_type", "type"}};
    for (const auto& n : names) {
        lua_pushstring(L, n[0]);
        if (haveIo) {
            lua_pushstring(L, n[1]);
            lua_rawget(L, -3);
        } else {
            lua_pushnil(L);
        }
        lua_rawset(L, LUA_GLOBALSINDEX);
    }
    lua_pop(L, 1);
    lua_pushstring(L, "_vesk_requiresecure");
    lua_pushstring(L, "require");
    lua_rawget(L, LUA_GLOBALSINDEX);
    lua_rawset(L, LUA_GLOBALSINDEX);
    return 0;
}
#endif

// An unload asked for from TS that Lua called (simUnloadLibrary inside a Lua
// call): closing the state would pull it from under the running call, and
// unmapping the library the code it returns into. So the unload is refused:
// the library keeps itself mapped and everything stays as it was, working;
// the next load finds it loaded, and an unload outside Lua ends it.
bool luaRunning() {
    lua_Debug ar;
    return gL && lua_getstack(gL, 0, &ar) != 0;
}

bool keepMapped() { return vesk_i_PlatformKeepMapped(reinterpret_cast<const void*>(&deinit)); }

// ---- the native steps of scripts/startup.list ----

bool scan() {
    if (!tsh_InitInternal()) {
        say("GrixHooksInit failed");
        return false;
    }
    say("Vesk: Loading");
    return true;
}

bool bindHost() {
    if (!tsf_InitInternal()) return false;
    vesk_i_TestReadSettings();
    return true;
}

bool luaState() {
    gL = vesk_i_TestNewState();
    if (!gL) {
        say("  Vesk: the Lua state could not be created");
        return false;
    }
    vesk::AllocGuard::install(gL);
    return setUp(openLibraries, true);
}

// The run-away guard (bridge/runaway.h) watches the state from here on.
bool runawayGuard() {
    vesk_i_GuardAttach(gL);
    if (!vesk_i_WatchdogStart()) say("  Vesk: no timer for the run-away guard; calls into Lua have no time limit");
    return true;
}

bool guardResume() { return setUp(registerGuardResume, false); }

bool runningAddon() { return setUp(registerRunningAddon, false); }

#if !defined(VESK_SAFE)
bool unrestrictedHooks() { return setUp(bindUnrestrictedHooks, false); }
#endif

#if defined(VESK_SAFE)
// The sandbox's last step, after the library's own scripts (guards.h).
bool lockMetatables() { return setUp(vesk_i_LockSharedMetatables, false); }
#endif

bool registerLuacall() {
    tsf_AddConsoleFunc(nullptr, nullptr, "_vesk_luacall", vesk_ts_luacall,
                       "LuaCall(name, ...) - Call Lua function and return result", 2, 20);
    gLuacallRegistered = true;
    return true;
}

bool addVersion() {
    vesk_i_AddVersion();
    return true;
}

bool activate() {
    runTs("$_vesk_active = 1;");
    vesk_i_TestAddGlobals(gL);
    say("  Vesk: Done Loading");
    return true;
}

}  // namespace

// The steps of scripts/startup.list that this deliverable runs.
#if defined(VESK_SAFE)
#define VESK_STEP_IN_safe(...) __VA_ARGS__
#define VESK_STEP_IN_unsafe(...)
#else
#define VESK_STEP_IN_safe(...)
#define VESK_STEP_IN_unsafe(...) __VA_ARGS__
#endif
#define VESK_STEP_IN_both(...) __VA_ARGS__
#define VESK_NATIVE_STEP(name, deliverable) VESK_STEP_IN_##deliverable({#name, name, nullptr, nullptr, nullptr},)
#define VESK_SCRIPT_lua(name) "  Error executing " #name
#define VESK_SCRIPT_ts(name) nullptr
#define VESK_SCRIPT_STEP(name, file, language, deliverable, banner) \
    VESK_STEP_IN_##deliverable({file, nullptr, name, #name, VESK_SCRIPT_##language(name)},)
const vesk_i_Step vesk_i_StartupSteps[] = {VESK_STARTUP_STEPS(VESK_NATIVE_STEP, VESK_SCRIPT_STEP)};
const int vesk_i_StartupStepCount = sizeof vesk_i_StartupSteps / sizeof vesk_i_StartupSteps[0];

bool vesk_i_RunStep(const vesk_i_Step& step) {
    if (step.native) return step.native();
    if (step.failLine) return runLua(step.name, step.symbol, step.text, step.failLine);
    runTs(step.text);
    return true;
}

bool init(void) {
    if (gL) {
        // A refused unload left all of it running.
        say("Vesk: Loading");
        say("  Vesk: still loaded (an unload inside a Lua call was refused)");
        return true;
    }
    gLuacallRegistered = false;
    for (int i = 0; i < vesk_i_StartupStepCount; ++i)
        if (!vesk_i_RunStep(vesk_i_StartupSteps[i])) return false;
    return true;
}

bool deinit(void) {
    say("Vesk: Unloading");
    if (luaRunning() && keepMapped()) {
        say("  Vesk: not unloaded: called from inside a Lua call");
        return false;
    }
    vesk_i_TestRestoreHost();
    if (tsf_GrixCon__evaluate) {
        tsf_Eval("deactivatePackage(_vesk_main);");
        tsf_Eval("$_vesk_active = 0;");
        if (gLuacallRegistered) tsf_Eval(kLuacallStub);
        vesk_i_RemoveVersion();
    }
    gLuacallRegistered = false;
    if (gL) {
        vesk_LuaEval(gL, kUnloadChunk);
        vesk_i_WatchdogStop();
        vesk_i_GuardAttach(nullptr);
        vesk::AllocGuard::release();
        lua_close(gL);
        gL = nullptr;
    }
    // A state abandoned half-way through init left the watchdog running.
    vesk_i_WatchdogStop();
    vesk_i_GuardAttach(nullptr);
    if (!tsh_DeinitInternal()) {
        say("GrixHooksDeinit failed");
        return false;
    }
    if (!tsf_DeinitInternal()) return false;
    say("  Vesk: Done Unloading");
    return true;
}
