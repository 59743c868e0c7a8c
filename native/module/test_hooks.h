// What only the test build of the library (VESK_TEST_HOOKS) has: a failing
// embedded script and a failing Lua allocator to inject, and a silent Lua
// file runner for the cases' fixtures. In the deliverables these are the
// plain operations and compile away.
#pragma once

#include "bridge/luaapi.h"

#if defined(VESK_TEST_HOOKS)
// Reads the TS globals $VeskTest::failScript (a script symbol),
// $VeskTest::failNewState (1: the state is made with an allocator that
// refuses) and $VeskTest::failAlloc (N > 0: the Nth allocation of the Lua
// state after it is made fails, once).
void vesk_i_TestReadSettings();
const char* vesk_i_TestScriptText(const char* symbol, const char* text);
// The state, with the counting allocator of the fault injections around the
// runtime's own (the count starts when the state exists).
lua_State* vesk_i_TestNewState();
// After start-up: the Lua globals _vesk_test_dofile(path), which runs a file
// and prints nothing of its own; _vesk_test_failalloc(n), which makes the
// nth allocation from now fail once (0: none); _vesk_test_allocs(), the
// allocations so far. The TS global $VeskTest::allocations gets the count
// that start-up took.
// Also _vesk_test_nullhost(op): the binding variable of the host function
// op, a function row's name ("GrixCon__getReturnBuffer"), answers null from
// now on; without an op every one is bound back. _vesk_test_argtexts() makes the
// four argument texts of the access layer and tells which came back null.
void vesk_i_TestAddGlobals(lua_State* L);
// At unload, before anything there asks the host: the real operations back.
void vesk_i_TestRestoreHost();
#else
inline void vesk_i_TestReadSettings() {}
inline const char* vesk_i_TestScriptText(const char*, const char* text) { return text; }
inline lua_State* vesk_i_TestNewState() { return luaL_newstate(); }
inline void vesk_i_TestAddGlobals(lua_State*) {}
inline void vesk_i_TestRestoreHost() {}
#endif
