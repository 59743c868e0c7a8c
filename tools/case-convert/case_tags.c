/* Preloaded into grix-sim by case-convert.py (Linux only): remembers the Lua
 * states that the library opens, so that the sim's GRIX_SIM_CONSOLE_TAGS
 * record can give the Lua frames of the newest open state for each console
 * line. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <lauxlib.h>
#include <lua.h>
#include <stdio.h>
#include <string.h>

enum { kMaxStates = 16, kMaxFrames = 64 };
static lua_State* states[kMaxStates];
static int nstates;

lua_State* luaL_newstate(void) {
    lua_State* (*real)(void) = (lua_State * (*)(void)) dlsym(RTLD_NEXT, "luaL_newstate");
    lua_State* L = real();
    if (L && nstates < kMaxStates) states[nstates++] = L;
    return L;
}

void lua_close(lua_State* L) {
    void (*real)(lua_State*) = (void (*)(lua_State*))dlsym(RTLD_NEXT, "lua_close");
    for (int i = 0; i < nstates; ++i) {
        if (states[i] == L) {
            memmove(states + i, states + i + 1, (size_t)(nstates - i - 1) * sizeof *states);
            --nstates;
            break;
        }
    }
    real(L);
}

/* "source:line|source:line", the outermost frame first; the frames of C
 * functions are left out. Returns the length written. */
size_t caseTagsLuaStack(char* buf, size_t size) {
    buf[0] = '\0';
    if (nstates == 0 || size == 0) return 0;
    lua_State* L = states[nstates - 1];
    lua_Debug frames[kMaxFrames];
    int n = 0;
    for (int level = 0; n < kMaxFrames && lua_getstack(L, level, &frames[n]); ++level) {
        if (lua_getinfo(L, "Sl", &frames[n]) && frames[n].currentline > 0) ++n;
    }
    size_t len = 0;
    for (int i = n - 1; i >= 0; --i) {
        /* Files come as "@name", "=name" or code that starts "--[[name]]" (the
         * library's way of naming a chunk it loads from a string). A chunk
         * that is that name alone is the library's helper that runs the file. */
        const char* src = frames[i].source;
        int srcLen = -1;
        if (*src == '@' || *src == '=') {
            ++src;
        } else if (strncmp(src, "--[[", 4) == 0 && strstr(src, "]]")) {
            src += 4;
            const char* close = strstr(src, "]]");
            if (close[2] == '\0') continue;
            srcLen = (int)(close - src);
        } else {
            src = "?";
        }
        if (srcLen < 0) srcLen = (int)strcspn(src, "\n\t|");
        const char* sep = len ? "|" : "";
        int w = snprintf(buf + len, size - len, "%s%.*s:%d", sep, srcLen, src, frames[i].currentline);
        if (w < 0 || (size_t)w >= size - len) break;
        len += (size_t)w;
    }
    buf[len] = '\0';
    return len;
}
