/*
 * Builds the library's version text and offers it to the host's scripts as a console function and
 * three globals. The Lua runtime's name is copied out of a state into a static buffer, which later
 * calls read without needing the state. That read must therefore come before registration, or
 * $Vesk::LuaRuntime is set empty.
 */
#include "module/version.h"

#include <stdio.h>
#include <string.h>

#include "host/access.h"
#include "host/binding.h"
#include "vesk_version.h"

namespace {

#if defined(VESK_SAFE)
const char kDeliverable[] = "Vesk";
#elif defined(VESK_TEST_HOOKS)
const char kDeliverable[] = "Vesk-Test";
#else
const char kDeliverable[] = "Vesk-Unsafe";
#endif

bool gRegistered = false;
char gRuntime[64];
char gLine[192];

// Texts that go into a TS string literal keep to plain printable bytes.
void copyPlain(char* out, size_t size, const char* in) {
    size_t n = 0;
    // One byte stays free for the terminator, so a 64-byte buffer takes at most 63 characters;
    // skipped ones use no room, and a null `in` gives "".
    for (; in && *in && n + 1 < size; ++in) {
        unsigned char c = static_cast<unsigned char>(*in);
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '%') out[n++] = static_cast<char>(c);
    }
    out[n] = '\0';
}

// Raw reads: no metamethod can run here.
void readRuntime(lua_State* L) {
    lua_pushstring(L, "jit");
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (lua_type(L, -1) == LUA_TTABLE) {
        lua_pushstring(L, "version");
        lua_rawget(L, -2);
        if (lua_type(L, -1) == LUA_TSTRING) {
            copyPlain(gRuntime, sizeof gRuntime, lua_tostring(L, -1));
            // Drops the string and the jit table, only after the copy, since Lua may free a string
            // no longer referenced.
            lua_pop(L, 2);
            return;
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    lua_pushstring(L, "_VERSION");
    lua_rawget(L, LUA_GLOBALSINDEX);
    copyPlain(gRuntime, sizeof gRuntime, lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "");
    lua_pop(L, 1);
}

const char* TSF_CALLBACK veskVersion(uintptr_t, int, const char*[]) {
    const char* line = vesk_i_VersionLine();
    if (tsh_GrixPrintf) HOST_PRINTF("%s", line);
    return line;
}

}  // namespace

const char* vesk_i_LuaRuntime(lua_State* L) {
    if (L) readRuntime(L);
    return gRuntime;
}

const char* vesk_i_VersionLine(void) {
    // Every call rewrites the same buffer, so a pointer returned earlier shows the new text.
    snprintf(gLine, sizeof gLine, "%s %s, %s", kDeliverable, VESK_VERSION, gRuntime[0] ? gRuntime : "Lua");
    return gLine;
}

void vesk_i_AddVersion(void) {
    tsf_AddConsoleFunc(nullptr, nullptr, "veskVersion", veskVersion,
                       "veskVersion() - Print and return the library's version, deliverable and Lua runtime",
                       1, 1);
    gRegistered = true;
    char version[64];
    copyPlain(version, sizeof version, VESK_VERSION);
    tsf_Evalf("$Vesk::Version = \"%s\"; $Vesk::Deliverable = \"%s\"; $Vesk::LuaRuntime = \"%s\";", version,
              kDeliverable, gRuntime);
}

void vesk_i_RemoveVersion(void) {
    // deinit also runs after a start-up that stopped before registration; then there is nothing to
    // replace.
    if (gRegistered) tsf_Eval("function veskVersion() { return \"\"; }");
    gRegistered = false;
}
