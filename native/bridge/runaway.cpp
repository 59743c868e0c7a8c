#include "bridge/runaway.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "bridge/luacore.h"
#include "host/access.h"
#include "host/binding.h"

int vesk_i_GuardQuiet = 0;

namespace {

std::atomic<lua_State*> gState{nullptr};
// Written by the host thread, read by the watchdog.
std::atomic<unsigned> gGeneration{0};
std::atomic<int> gBudgetMs{kVeskDefaultBudgetMs};
// The generation whose call is being stopped (the hook decides), 0 when none.
std::atomic<unsigned> gTripped{0};
// The generation whose call the host thread is asked to weigh against the
// budget, which only it can read from TS; 0 when none.
std::atomic<unsigned> gAsked{0};
// How long the running call has run, as the watchdog last counted.
std::atomic<unsigned> gRunShared{0};
int gDepth = 0;

// The watchdog's own view. It asks this often while a call runs, so that
// calls that end sooner cost no lookup of the budget at all.
constexpr unsigned kAskEveryMs = 250;
unsigned gSeen = 0;
unsigned gRunMs = 0;
unsigned gAskedAtMs = 0;

// The message of the call being stopped, with the place the call was at when
// the budget ran out; every later raise of the same call repeats it, so that
// the place survives the add-on's own pcalls.
char gMessage[512];
bool gMessageMade = false;

void readBudget() {
    if (!tsf_GrixCon__getVariable) return;
    const char* text = tsf_GetVar(VESK_BUDGET_VAR);
    int budget = kVeskDefaultBudgetMs;
    if (text && *text) {
        char* end = nullptr;
        long v = std::strtol(text, &end, 10);
        if (end != text && v >= 0) budget = v > 24L * 3600 * 1000 ? 24 * 3600 * 1000 : static_cast<int>(v);
    }
    gBudgetMs.store(budget, std::memory_order_relaxed);
}

void stopHook(lua_State* L, lua_Debug*);

// The hook between stops. LuaJIT's hooks belong to the whole state, so none is
// needed. PUC Lua's belong to each thread, and a coroutine takes its
// creator's when it is made: the main thread keeps a sparse count hook, so
// that every coroutine has one the stop can act through.
void rest(lua_State* L) {
#if defined(LUAJIT_VERSION)
    lua_sethook(L, nullptr, 0, 0);
#else
    lua_sethook(L, stopHook, LUA_MASKCOUNT, 1000);
#endif
}

void stopHook(lua_State* L, lua_Debug*) {
    const unsigned gen = gGeneration.load(std::memory_order_relaxed);
    if (gAsked.load(std::memory_order_acquire) == gen) {
        gAsked.store(0, std::memory_order_relaxed);
        // The budget as it is now: a server owner's change holds at once.
        readBudget();
        const int budget = gBudgetMs.load(std::memory_order_relaxed);
        if (budget <= 0 || gRunShared.load(std::memory_order_relaxed) < static_cast<unsigned>(budget)) {
            rest(L);
            return;
        }
        gTripped.store(gen, std::memory_order_release);
    }
    const unsigned tripped = gTripped.load(std::memory_order_acquire);
    if (tripped == 0 || tripped != gen) {
        // Set for a call that has ended since, or resting.
#if defined(LUAJIT_VERSION)
        lua_sethook(L, nullptr, 0, 0);
#endif
        return;
    }
    if (vesk_i_GuardQuiet > 0) return;
    // The library's own scripts run on: they end, and they are what reports
    // the error with the add-on's trace.
    lua_Debug ar;
    if (!lua_getstack(L, 0, &ar) || !lua_getinfo(L, "Sl", &ar) || vesk_i_LibrarySource(ar.source)) return;
    if (!gMessageMade) {
        gMessageMade = true;
        char where[256] = "";
        if (ar.currentline > 0) std::snprintf(where, sizeof where, "%s:%d: ", ar.short_src, ar.currentline);
        std::snprintf(gMessage, sizeof gMessage,
                      "%sstopped: the call from the game ran longer than its budget of %d ms (" VESK_BUDGET_VAR
                      ", 0 for no limit)",
                      where, gBudgetMs.load(std::memory_order_relaxed));
    }
    lua_pushstring(L, gMessage);
    lua_error(L);
}

}  // namespace

void vesk_i_GuardAttach(lua_State* L) {
    gState.store(L, std::memory_order_release);
    gDepth = 0;
    if (gGeneration.load(std::memory_order_relaxed) & 1) gGeneration.fetch_add(1, std::memory_order_release);
    gTripped.store(0, std::memory_order_relaxed);
    gMessageMade = false;
    if (L) rest(L);
}

namespace {

// Only the host thread writes the generation, so a plain store publishes
// the step: no locked read-modify-write on every crossing.
void bumpGeneration() {
    gGeneration.store(gGeneration.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

}  // namespace

void vesk_i_GuardEnter(lua_State*) {
    if (gDepth++ != 0) return;
    bumpGeneration();
}

void vesk_i_GuardLeave(lua_State* L) {
    if (--gDepth != 0) return;
    bumpGeneration();
    if (gTripped.load(std::memory_order_acquire) != 0) [[unlikely]] {
        gTripped.store(0, std::memory_order_relaxed);
        gMessageMade = false;
        rest(L);
    }
}

int vesk_i_GuardResume(lua_State*) {
    const unsigned gen = gGeneration.load(std::memory_order_relaxed);
    if (gDepth > 0 && gTripped.load(std::memory_order_acquire) == gen) {
        // Still odd: the watchdog sees a new call and counts from zero.
        gGeneration.fetch_add(2, std::memory_order_release);
        gTripped.store(0, std::memory_order_relaxed);
        gMessageMade = false;
        // The main thread: the one the watchdog hooked.
        if (lua_State* main = gState.load(std::memory_order_relaxed)) rest(main);
    }
    return 0;
}

void vesk_i_GuardTick(unsigned elapsedMs) {
    const unsigned gen = gGeneration.load(std::memory_order_acquire);
    // Odd: inside an outermost call.
    if ((gen & 1) == 0 || gen != gSeen) {
        gSeen = gen;
        gRunMs = 0;
        gAskedAtMs = 0;
        return;
    }
    gRunMs += elapsedMs;
    gRunShared.store(gRunMs, std::memory_order_relaxed);
    lua_State* L = gState.load(std::memory_order_acquire);
    if (!L || gTripped.load(std::memory_order_relaxed) == gen || gRunMs - gAskedAtMs < kAskEveryMs) return;
    gAskedAtMs = gRunMs;
    gAsked.store(gen, std::memory_order_release);
    // Lua allows this from outside the running thread (its own interpreters
    // do it from a signal handler): it only sets the hook fields. The hook
    // runs at the next instruction, on the host thread.
    lua_sethook(L, stopHook, LUA_MASKCOUNT, 1);
}
