// Faults that only the test build of the library (VESK_TEST_HOOKS) can inject:
// a failing embedded script and a failing Lua allocator. In the deliverables
// these are the plain operations and compile away.
#pragma once

#include "bridge/luaapi.h"

#if defined(VESK_TEST_HOOKS)
// Reads the TS globals $VeskTest::failScript (a script symbol) and
// $VeskTest::failNewState (1: the state is made with an allocator that refuses).
void vesk_i_TestReadSettings();
const char* vesk_i_TestScriptText(const char* symbol, const char* text);
lua_State* vesk_i_TestNewState();
#else
inline void vesk_i_TestReadSettings() {}
inline const char* vesk_i_TestScriptText(const char*, const char* text) { return text; }
inline lua_State* vesk_i_TestNewState() { return luaL_newstate(); }
#endif
