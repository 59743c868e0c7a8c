// The library's version, deliverable and Lua runtime, which server owners ask
// for with the TS function veskVersion() or read in $Vesk::Version.
#pragma once

#include "bridge/luaapi.h"
#include "export.h"

// "LuaJIT 2.1.1737090214" or "Lua 5.1": jit.version where the runtime has it,
// else _VERSION, read from L's globals before the sandbox takes jit away, and
// kept. With L null it gives what was read last ("" before).
VESK_API const char* vesk_i_LuaRuntime(lua_State* L);

// "Vesk-Unsafe 0.1.0-g0123456789, LuaJIT 2.1.1737090214".
VESK_API const char* vesk_i_VersionLine(void);

// Registers veskVersion() and sets $Vesk::Version, $Vesk::Deliverable and
// $Vesk::LuaRuntime (what vesk_i_LuaRuntime read).
void vesk_i_AddVersion(void);

// At unload: a TS function takes veskVersion()'s place, as for _vesk_luacall,
// so that the host never calls into an unloaded library; it answers "".
void vesk_i_RemoveVersion(void);
