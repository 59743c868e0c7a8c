// Lua to TS: the Lua library _vesk_ts and the argument slots every call
// copies into.
#pragma once

#include <string.h>

#include "bridge/luaapi.h"
#include "export.h"

// 20 slots of 8192 bytes; argument i of a call is copied into slot i.
#define VESK_ARG_SLOTS 20
#define VESK_ARG_SLOT_BYTES 8192
// The most arguments a call passes to the host.
#define VESK_MAX_TS_ARGS 19

VESK_EXTERN_C VESK_API char vesk_arg_buffer[VESK_ARG_SLOTS * VESK_ARG_SLOT_BYTES];

// The entries of _vesk_ts, closed by an empty pair.
VESK_EXTERN_C VESK_API const luaL_Reg vesk_lua_reg[9];

// Registers the global table _vesk_ts (also as the loaded module of that name).
VESK_EXTERN_C VESK_API void llibgrix_init(lua_State* L);

// Sets the global _vesk_running_addon([level]) (tscall.cpp), after the
// sandbox has taken the globals it does not keep: the add-on whose code is
// running, for what add-ons make (libgrix.lua); and _vesk_ts_callnumber,
// _vesk_ts.call with an answer of digits as its number, which libgrix.lua
// takes for its schedules.
void vesk_i_RegisterRunningAddon(lua_State* L);
// The file a frame's source names: "@<path>", or "--[[<path>]]" at the
// start of a chunk named by its own text (not NUL-terminated there); false
// for none.
bool vesk_i_SourceFile(const char* source, const char** file, size_t* length);

// Copies the string or number at `index` (text up to its first zero byte, at
// most 8191 bytes) with its NUL into `dest` (8192 bytes) and returns false.
// A refused value raises its Lua error, or, when `raise` is false, returns
// true and leaves `dest` untouched.
VESK_EXTERN_C VESK_API bool vesk_toarg(lua_State* L, char* dest, int index, bool raise);

// Calls the TS function `name` (object null) or the method `name` of the
// object named or numbered `object`, with the `argc` Lua values after stack
// position `base` as arguments; pushes the result text and returns 1.
VESK_EXTERN_C VESK_API int vesk_TsCall(lua_State* L, const char* object, const char* name, int argc, int base);

VESK_EXTERN_C VESK_API int vesk_lua_tscall(lua_State* L);
VESK_EXTERN_C VESK_API int vesk_lua_tscallobj(lua_State* L);
VESK_EXTERN_C VESK_API int vesk_lua_tsgetvar(lua_State* L);
VESK_EXTERN_C VESK_API int vesk_lua_tsgetfield(lua_State* L);
VESK_EXTERN_C VESK_API int vesk_lua_tssetfield(lua_State* L);
VESK_EXTERN_C VESK_API int vesk_lua_tseval(lua_State* L);
VESK_EXTERN_C VESK_API int vesk_lua_tsecho(lua_State* L);
// The host's namespace cache counter, which moves whenever a function is
// defined or a package or namespace link changes: answers about which TS
// functions exist hold while it stands still.
VESK_EXTERN_C VESK_API int vesk_lua_tscachesequence(lua_State* L);

// vesk_toarg's copy, without its errors (vesk_i_ToText): false when the
// value was copied, true when it is refused (dest untouched). Only the bytes
// up to the first zero count; a text that fits is copied whole with its NUL
// (whoever reads the slot stops at the first zero all the same).
bool vesk_i_ToTextLong(const char* s, char* dest);
// A whole number below 1e14 in magnitude (not -0) as its digits, which is
// what %.14g, Lua's number format, writes for it: false when written. Made
// without a Lua string, so nothing is allocated and no finaliser runs.
bool vesk_i_WholeNumberText(double d, char* dest);
// The copy through lua_tolstring, for any value but such a number.
inline bool vesk_i_ToTextOther(lua_State* L, char* dest, int index) {
    size_t len = 0;
    // Null for anything but a string or a number.
    const char* s = lua_tolstring(L, index, &len);
    if (!s) return true;
    if (len < VESK_ARG_SLOT_BYTES) {
        memcpy(dest, s, len + 1);
        return false;
    }
    return vesk_i_ToTextLong(s, dest);
}
inline bool vesk_i_ToText(lua_State* L, char* dest, int index) {
    if (lua_type(L, index) == LUA_TNUMBER && !vesk_i_WholeNumberText(lua_tonumber(L, index), dest)) return false;
    return vesk_i_ToTextOther(L, dest, index);
}
