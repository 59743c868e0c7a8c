#include "bridge/luacore.h"

#include <cstdio>
#include <cstring>

#include "bridge/runaway.h"
#include "bridge/tscall.h"
#include "host/binding.h"

lua_State* gL = nullptr;

int vesk_i_HandlerRef = LUA_NOREF;
lua_State* vesk_i_HandlerState = nullptr;
int vesk_i_CallRunRef = LUA_NOREF;
int vesk_i_CallTextRef = LUA_NOREF;

namespace {

// Dropped with the state that holds the slot: a later state, even one at the
// same address, starts without one.
int forgetHandler(lua_State* L) {
    auto* owner = static_cast<lua_State**>(lua_touserdata(L, 1));
    if (owner && *owner == vesk_i_HandlerState) {
        vesk_i_HandlerRef = vesk_i_CallRunRef = vesk_i_CallTextRef = LUA_NOREF;
        vesk_i_HandlerState = nullptr;
    }
    return 0;
}

}  // namespace

void vesk_i_PushHandlerSlow(lua_State* L) {
    // Another state, a coroutine, or gL before its first call. Another
    // state's slot of that number may hold anything, so it is looked at.
    if (vesk_i_HandlerRef != LUA_NOREF) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, vesk_i_HandlerRef);
        if (lua_tocfunction(L, -1) == vesk_error_handler) return;
        lua_pop(L, 1);
    }
    lua_pushcfunction(L, vesk_error_handler);
    // Kept for gL only: a state of another plug-in is not written to.
    if (L != gL) return;
    lua_pushvalue(L, -1);
    vesk_i_HandlerRef = luaL_ref(L, LUA_REGISTRYINDEX);
    vesk_i_HandlerState = L;
    lua_pushcfunction(L, vesk_i_CallRun);
    vesk_i_CallRunRef = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushcfunction(L, vesk_i_CallText);
    vesk_i_CallTextRef = luaL_ref(L, LUA_REGISTRYINDEX);
    // The slot's watch: collected only when the state closes.
    auto* owner = static_cast<lua_State**>(lua_newuserdata(L, sizeof(lua_State*)));
    *owner = L;
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, forgetHandler);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    luaL_ref(L, LUA_REGISTRYINDEX);
}

namespace {

// Big enough for the pushes of a call: the stack grown to its limit and
// argument texts of the host's usual sizes.
constexpr size_t kReserveBytes = 256 * 1024;

lua_Alloc gInnerAlloc = nullptr;
void* gInnerUd = nullptr;
void* gReserve = nullptr;

}  // namespace

namespace vesk {

void* AllocGuard::alloc(void* ud, void* block, size_t osize, size_t nsize) {
    void* p = gInnerAlloc(ud, block, osize, nsize);
    if (p || nsize == 0 || !unprotected_) return p;
    refused_ = true;
    if (gReserve) {
        gInnerAlloc(gInnerUd, gReserve, kReserveBytes, 0);
        gReserve = nullptr;
        reserveSpent_ = true;
        p = gInnerAlloc(ud, block, osize, nsize);
    }
    // Null only when the reserve is gone and the system has nothing left.
    return p;
}

void AllocGuard::install(lua_State* L) {
    gInnerAlloc = lua_getallocf(L, &gInnerUd);
    lua_setallocf(L, alloc, gInnerUd);
    gReserve = nullptr;
    unprotected_ = false;
    refused_ = false;
    reserveSpent_ = true;
    refill();
}

bool AllocGuard::refill() {
    if (!gInnerAlloc) return false;
    if (!gReserve) gReserve = gInnerAlloc(gInnerUd, nullptr, 0, kReserveBytes);
    reserveSpent_ = gReserve == nullptr;
    return !reserveSpent_;
}

void AllocGuard::release() {
    if (gReserve) gInnerAlloc(gInnerUd, gReserve, kReserveBytes, 0);
    gReserve = nullptr;
    // The guard stays on the state (it frees through it as it closes), with
    // nothing to draw on.
    reserveSpent_ = false;
}

}  // namespace vesk

namespace {

// A trace made without Lua, for when the formatter could not run: LuaJIT
// gives the message handler of a stack overflow room for a few native calls
// only, and _vesk_on_error's first call of getinfo aborts it. The same lines
// as the formatter's, from level first on: the add-on's frames and native
// ones, the first 12 and last 10 of the add-on's with "..." between, the
// message without the location that the first frame shows.
class Text {
public:
    void add(const char* s) {
        while (*s && used_ + 1 < sizeof text_) text_[used_++] = *s++;
        text_[used_] = 0;
    }
    const char* c_str() const { return text_; }

private:
    char text_[4096] = "";
    size_t used_ = 0;
};

const char* frameFile(const lua_Debug& ar, char* buffer, size_t size) {
    const char* file;
    size_t length;
    if (!vesk_i_SourceFile(ar.source, &file, &length)) return ar.short_src;
    if (file[length] == 0) return file;
    snprintf(buffer, size, "%.*s", static_cast<int>(length), file);
    return buffer;
}

bool counted(lua_State* L, int level) {
    lua_Debug ar;
    if (!lua_getstack(L, level, &ar) || !lua_getinfo(L, "S", &ar)) return false;
    return (std::strcmp(ar.what, "Lua") == 0 || std::strcmp(ar.what, "main") == 0) &&
           !vesk_i_LibrarySource(ar.source);
}

void pushPlainTrace(lua_State* L, int errIndex, int first) {
    lua_Debug ar;
    // The outermost level, by doubling and halving.
    int low = first, high = first * 2 + 1;
    while (lua_getstack(L, high, &ar)) low = high, high *= 2;
    while (high - low > 1) {
        int middle = low + (high - low) / 2;
        if (lua_getstack(L, middle, &ar)) low = middle;
        else high = middle;
    }
    int resume = low, gap = -1;
    for (int n = 0; resume > first && n < 10; --resume)
        if (counted(L, resume)) ++n;
    ++resume;
    int at = first;
    for (int n = 0; at < resume && n < 12; ++at)
        if (counted(L, at)) ++n;
    if (at < resume) gap = at;

    Text frames;
    char firstPlace[336] = "";
    for (int level = first; lua_getstack(L, level, &ar); ++level) {
        if (level == gap) {
            frames.add("\n...");
            level = resume;
            if (!lua_getstack(L, level, &ar)) break;
        }
        if (!lua_getinfo(L, "Slnf", &ar)) break;
        const bool crossing = lua_tocfunction(L, -1) == vesk_i_CallRun;
        lua_pop(L, 1);
        if (ar.name && std::strcmp(ar.name, "dofile") == 0) break;
        const bool lua = std::strcmp(ar.what, "Lua") == 0 || std::strcmp(ar.what, "main") == 0;
        if (crossing || (lua && vesk_i_LibrarySource(ar.source))) continue;
        char path[256];
        char line[320];
        const char* file = frameFile(ar, path, sizeof path);
        if (ar.currentline > 0) {
            snprintf(line, sizeof line, "%s:%d", file, ar.currentline);
            if (!firstPlace[0]) snprintf(firstPlace, sizeof firstPlace, "%s: ", line);
            frames.add("\n");
            frames.add(line);
            frames.add(":");
        } else {
            frames.add("\n");
            frames.add(file);
            frames.add(":");
        }
        frames.add(" in function '");
        frames.add(ar.name ? ar.name : "nil");
        frames.add("'");
    }
    Text text;
    if (lua_type(L, errIndex) == LUA_TSTRING) {
        const char* message = lua_tostring(L, errIndex);
        const size_t placeLength = std::strlen(firstPlace);
        if (placeLength && std::strncmp(message, firstPlace, placeLength) == 0 && message[placeLength])
            message += placeLength;
        text.add(message);
    } else {
        text.add("error value is a ");
        text.add(luaL_typename(L, errIndex));
        text.add(", not a string");
    }
    text.add(frames.c_str());
    lua_pushstring(L, text.c_str());
}

// Calls _vesk_on_error, which lies under its nargs arguments, quiet to the
// run-away guard. Whatever the status, the one value left on top is the
// answer: the formatted text, the formatter's own error, or, where it had no
// room to run, the trace made without Lua from level first on.
void runFormatter(lua_State* L, int nargs, int first) {
    ++vesk_i_GuardQuiet;
    const int status = lua_pcall(L, nargs, 1, 0);
    --vesk_i_GuardQuiet;
    if (status == LUA_ERRERR) {
        lua_pop(L, 1);
        pushPlainTrace(L, 1, first);
    }
}

}  // namespace

int vesk_i_HandlerTrace(lua_State* L) {
    lua_getglobal(L, "_vesk_on_error");
    if (lua_type(L, -1) != LUA_TFUNCTION) {
        lua_settop(L, 1);
        return 1;
    }
    lua_pushvalue(L, 1);
    lua_pushnil(L);
    lua_pushinteger(L, 1);
    runFormatter(L, 3, 1);
    return 1;
}

int vesk_error_handler(lua_State* L) {
    // An error of a call's pushes is no error of Lua code: it stays raw.
    if (vesk_i_CallPushing != nullptr) {
        lua_settop(L, 1);
        return 1;
    }
    lua_getglobal(L, "_vesk_on_error");
    if (lua_type(L, -1) == LUA_TFUNCTION) {
        lua_pushvalue(L, 1);
        // The crossing's run frame, which the trace leaves out.
        if (L == vesk_i_HandlerState && vesk_i_CallRunRef != LUA_NOREF) lua_rawgeti(L, LUA_REGISTRYINDEX, vesk_i_CallRunRef);
        else lua_pushnil(L);
        runFormatter(L, 2, 0);
        return 1;
    }
    if (tsh_GrixPrintf) HOST_PRINTF("  Lua error handler: _vesk_on_error not defined.");
    lua_pop(L, 1);
    lua_settop(L, 1);
    return 1;
}

int vesk_pcall(lua_State* L, int nargs, int nresults) {
    int base = lua_gettop(L) - nargs;
    vesk_i_PushHandler(L);
    lua_insert(L, base);
    // Called by a finaliser while a crossing pushes: this call's errors
    // are traced as any other.
    const void* const pushing = vesk_i_CallPushing;
    vesk_i_CallPushing = nullptr;
    int status = lua_pcall(L, nargs, nresults, base);
    vesk_i_CallPushing = pushing;
    lua_remove(L, base);
    return status;
}

void vesk_printError(lua_State* L, const char* label, const char* text) {
    if (tsh_GrixPrintf) {
        // Strings and numbers print as Lua's text of them. Anything else is
        // named by its type: calling a __tostring here could raise outside any
        // protected call or never return.
        // This may run outside any protected call: the text of a number is
        // made inside one where the state has the slot for it (making it may
        // run a finaliser), else under the allocator guard; the type's line
        // without Lua.
        char typeLine[64];
        const char* shown = typeLine;
        snprintf(typeLine, sizeof typeLine, "(error object is a %s value)", luaL_typename(L, -1));
        if (lua_type(L, -1) == LUA_TNUMBER && L == vesk_i_HandlerState && vesk_i_CallTextRef != LUA_NOREF) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, vesk_i_CallTextRef);
            lua_insert(L, -2);
            if (lua_pcall(L, 1, 1, 0) != 0) {
                lua_pop(L, 1);
                lua_pushnil(L);
            }
        }
        if (lua_type(L, -1) == LUA_TSTRING) {
            shown = lua_tostring(L, -1);
        } else if (lua_type(L, -1) == LUA_TNUMBER) {
            vesk::AllocGuard::Scope unprotected(true);
            shown = lua_tostring(L, -1);
        }
        vesk_i_PrintErrorLines(shown, label, text);
    }
    lua_pop(L, 1);
}

void vesk_i_PrintErrorLines(const char* error, const char* label, const char* text) {
    if (!tsh_GrixPrintf) return;
    HOST_PRINTF("\x03Lua error: %s", error ? error : "");
    HOST_PRINTF("\x03  (%s: %s)", label ? label : "", text ? text : "");
}

namespace {

// The embedded scripts run so far (a load runs the same ones again).
const char* gScripts[16];
int gScriptCount = 0;

bool isScript(const char* file) {
    for (int i = 0; i < gScriptCount; ++i)
        if (std::strcmp(file, gScripts[i]) == 0) return true;
    return false;
}

bool evalChunk(lua_State* L, const char* code, const char* chunkName) {
    int status = luaL_loadbuffer(L, code, strlen(code), chunkName);
    if (status == 0) {
        vesk_i_GuardEnter(L);
        status = vesk_pcall(L, 0, 1);
        vesk_i_GuardLeave(L);
    }
    if (status != 0) {
        vesk_printError(L, "eval", code);
        return false;
    }
    return true;
}

}  // namespace

bool vesk_LuaEval(lua_State* L, const char* code) { return evalChunk(L, code, "input"); }

bool vesk_i_LuaEvalScript(lua_State* L, const char* code, const char* file) {
    if (!isScript(file) && gScriptCount < static_cast<int>(sizeof gScripts / sizeof gScripts[0]))
        gScripts[gScriptCount++] = file;
    char chunkName[64];
    snprintf(chunkName, sizeof chunkName, "=%s", file);
    return evalChunk(L, code, chunkName);
}

bool vesk_i_LibrarySource(const char* source) {
    if (std::strcmp(source, "input") == 0) return true;
    return source[0] == '=' && isScript(source + 1);
}

int vesk_i_LuaLibrarySource(lua_State* L) {
    const char* source = lua_tostring(L, 1);
    lua_pushboolean(L, source != nullptr && vesk_i_LibrarySource(source));
    return 1;
}
