// The run-away guard. A Lua call entered from the host (a hook, a command, a
// schedule, a luacall, an add-on's load) that runs longer than its budget is
// stopped with a Lua error, and the host goes on.
//
// The host thread only counts: each outermost entry and exit bumps a
// generation. A watchdog beside it (module/watchdog.h) ticks, and every
// quarter second that one call keeps running it sets a count hook of 1 on
// the state. The hook runs at the next instruction, on the host thread: it
// reads the budget from TS and, when the call has outlasted it, raises the
// error (and at every instruction after, until the call ends). Nothing is hooked while calls
// behave, so LuaJIT's compiled code runs at full speed: a hook set from
// outside is the interruption that LuaJIT's compiled code checks for when it
// is built with LUAJIT_ENABLE_CHECKHOOK (its interpreter and PUC Lua always do).
#pragma once

#include "bridge/luaapi.h"

// The TS global that sets the budget, in milliseconds of real time; empty
// gives the default, 0 turns the guard off.
#define VESK_BUDGET_VAR "$Pref::Server::LuaCallBudget"
constexpr int kVeskDefaultBudgetMs = 5000;

// Around every call from the host into Lua. Nested calls (Lua -> TS -> Lua)
// share the outermost one's budget.
void vesk_i_GuardEnter(lua_State* L);
void vesk_i_GuardLeave(lua_State* L);

// While the message handler formats an error, the guard does not raise: the
// trace of a stopped call is made in full.
extern int vesk_i_GuardQuiet;

// The watchdog's tick, from its own thread: the milliseconds since the last.
void vesk_i_GuardTick(unsigned elapsedMs);

// The state the watchdog may hook, set by init and cleared before the close.
void vesk_i_GuardAttach(lua_State* L);

// Lua function for the library's handler reports only (init hands it to
// libgrix.lua, which keeps it out of reach of add-ons): a handler stopped by
// the guard has been reported, so the call around it goes on with a fresh
// budget instead of being stopped, and reported, once more.
int vesk_i_GuardResume(lua_State* L);
