// Limits the runtimes do not keep for themselves, in both deliverables: the
// C stack that nested C boundaries may use, the nesting of PUC Lua's pattern
// matcher, and the length of string.rep's result.
#pragma once

#include <stddef.h>

#include "bridge/luaapi.h"

// A C boundary (a library function that calls Lua, a resume, a crossing
// between TS and Lua) is refused when less than this is left of the running
// thread's stack: room for the deepest run of frames between two checks
// (PUC Lua's 200 nested calls of metamethods, a parse, a pattern match) and
// for the error's own handling.
constexpr size_t kCStackReserve = 192 * 1024;

// The bytes of the running thread's stack below the caller's frame, as the
// thread's real bounds give them (the main thread's included).
size_t vesk_i_CStackLeft();
inline bool vesk_i_CStackLow() { return vesk_i_CStackLeft() < kCStackReserve; }

// The refusal's text, in the words PUC Lua uses for its own nesting limit.
extern const char kCStackOverflow[];

// Raises kCStackOverflow in L when the stack is low.
void vesk_i_CheckCStack(lua_State* L);

// Replaces the library functions that call back into Lua (and resume, wrap,
// the pattern functions of PUC Lua and string.rep) by guarded ones. Right
// after the libraries are opened, before any script saves a reference.
void vesk_i_GuardLibraries(lua_State* L);

// The nesting a pattern can make the matcher reach, counted from its text:
// one per item with ?, *, + or -, and per capture parenthesis.
size_t vesk_i_PatternDepth(const char* p, size_t len);

// The sandbox's last step: the metatables the runtime shares between all
// values of a kind and that Lua code could reach (strings', file handles')
// get a __metatable field, so getmetatable answers false and no add-on can
// change what every such value does. After the library's own scripts, which
// add to the string metatable. Run under a protected call.
int vesk_i_LockSharedMetatables(lua_State* L);
