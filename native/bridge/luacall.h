// TS to Lua: the console function _vesk_luacall and the call it makes.
#pragma once

#include <stdint.h>

#include "bridge/luaapi.h"
#include "export.h"

// Calls the global Lua function `name` on gL with `argc` strings. True: its
// first result (or nil) is left on top of the stack. False: the error was
// printed (label "call") and nothing is left.
VESK_EXTERN_C VESK_API bool vesk_LuaCall(const char* name, int argc, const char** argv);

// The host callback behind _vesk_luacall: argv[1] names the function,
// argv[2..argc-1] are its arguments. Returns the first result as text in the
// host's return buffer, or an empty text.
VESK_EXTERN_C VESK_API const char* vesk_ts_luacall(uintptr_t object, int argc, const char* argv[]);
