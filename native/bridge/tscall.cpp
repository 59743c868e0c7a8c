#include "bridge/tscall.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "bridge/guards.h"
#include "host/access.h"
#include "host/binding.h"

// One static buffer serves every call, so a slot's text holds only until the next call copies its
// own arguments.
char vesk_arg_buffer[VESK_ARG_SLOTS * VESK_ARG_SLOT_BYTES];

// The Lua library _vesk_ts, the global ts of add-ons; its description:
//---@api ts.call(name: string, ...: string|number): string -- Calls the TS function name with text arguments, its answer as text
//---@api ts.callobj(object: string, name: string, ...: string|number): string -- Calls the method name of the TS object (id or name), its answer as text
//---@api ts.getvar(name: string): string -- The text of the TS global $name
//---@api ts.getfield(object: string, field: string): string -- The text of a TS object's field
//---@api ts.setfield(object: string, field: string, value: string|number) -- Writes a TS object's field
//---@api ts.eval(code: string): string -- Runs TS code, what it returns as text
//---@api ts.echo(text: string|number) -- Prints one line on the console
//---@api ts.cacheSequence(): number|nil -- The host's namespace counter, which moves whenever a TS function is defined or a package changes; nil where the host has none
const luaL_Reg vesk_lua_reg[9] = {
    {"call", vesk_lua_tscall},         {"callobj", vesk_lua_tscallobj}, {"getvar", vesk_lua_tsgetvar},
    {"getfield", vesk_lua_tsgetfield}, {"setfield", vesk_lua_tssetfield}, {"eval", vesk_lua_tseval},
    {"echo", vesk_lua_tsecho},         {"cacheSequence", vesk_lua_tscachesequence}, {nullptr, nullptr},
};

// Everything below may be left by a Lua error (a longjmp under PUC Lua), so
// no frame holds an object with a destructor.

bool vesk_i_SourceFile(const char* source, const char** file, size_t* length) {
    if (source[0] == '@') {
        if (source[1] == 0) return false;
        *file = source + 1;
        *length = strlen(source + 1);
        return true;
    }
    if (std::strncmp(source, "--[[", 4) != 0) return false;
    const char* name = source + 4;
    const char* end = std::strchr(name, ']');
    if (!end || end == name || end[1] != ']') return false;
    *file = name;
    *length = static_cast<size_t>(end - name);
    return true;
}

namespace {

// The file of the nearest frame from level up that has one; false for none.
bool nearestFrameFile(lua_State* L, int level, const char** file, size_t* length) {
    lua_Debug ar;
    while (level >= 0 && lua_getstack(L, level, &ar)) {
        if (lua_getinfo(L, "S", &ar) && ar.source && vesk_i_SourceFile(ar.source, file, length)) return true;
        ++level;
    }
    return false;
}

// The file of the nearest frame from level (0: this function) up that has
// one, as debug.getfilename(level, true) tells it (vesk-env.lua), else nil.
// Walked here because owners are found on every schedule, hook and command
// made: getinfo from Lua builds a table for each frame it passes.
int nearestFile(lua_State* L) {
    const char* file;
    size_t length;
    if (!nearestFrameFile(L, static_cast<int>(luaL_checkinteger(L, 1)), &file, &length)) return 0;
    lua_pushlstring(L, file, length);
    return 1;
}

void pushBytes(lua_State* L, const char* text, size_t length);

// _vesk_running_addon([level]): the add-on (its folder name as the path
// spells it, "Add-Ons/<name>/" in any case) whose file is the nearest frame
// with one from level (1, the default: the caller) up, else whose TS script
// is running ($Con::File); nothing for code of no add-on. The library's
// callers that know their own frames start above them.
int runningAddon(lua_State* L) {
    const char* path;
    size_t length;
    if (!nearestFrameFile(L, static_cast<int>(luaL_optinteger(L, 1, 1)), &path, &length)) {
        path = tsf_GetVar("Con::File");
        if (!path) return 0;
        length = strlen(path);
    }
    static const char kRoot[] = "add-ons/";
    constexpr size_t kRootLength = sizeof kRoot - 1;
    if (length <= kRootLength) return 0;
    for (size_t i = 0; i < kRootLength; ++i) {
        const char c = path[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c) != kRoot[i]) return 0;
    }
    const char* name = path + kRootLength;
    const void* slash = memchr(name, '/', length - kRootLength);
    if (!slash || slash == name) return 0;
    // A host text: pushBytes copies it before Lua may run.
    pushBytes(L, name, static_cast<size_t>(static_cast<const char*>(slash) - name));
    return 1;
}

}  // namespace

void llibgrix_init(lua_State* L) {
    luaL_register(L, "_vesk_ts", vesk_lua_reg);
    lua_pop(L, 1);
    // For vesk-env.lua alone, which takes it away.
    lua_pushcfunction(L, nearestFile);
    lua_setglobal(L, "_vesk_nearest_file");
}

bool vesk_toarg(lua_State* L, char* dest, int index, bool raise) {
    if (!vesk_i_ToText(L, dest, index)) return false;
    if (raise) {
        // lua_isstring: what lua_tolstring converts, a string or a number.
        if (lua_isstring(L, index)) luaL_error(L, "argument to TS is too long - max length is 8192");
        luaL_error(L, "argument to TS must be a string");
    }
    return true;
}

bool vesk_i_WholeNumberText(double d, char* dest) {
    // NaN fails the range test too; -0 is "-0" to Lua.
    if (!(d > -1e14 && d < 1e14) || (d == 0 && std::signbit(d))) return true;
    const auto whole = static_cast<long long>(d);
    if (static_cast<double>(whole) != d) return true;
    unsigned long long rest = static_cast<unsigned long long>(whole < 0 ? -whole : whole);
    char digits[16];
    char* p = digits + sizeof digits;
    do {
        *--p = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (whole < 0) *--p = '-';
    const size_t length = static_cast<size_t>(digits + sizeof digits - p);
    memcpy(dest, p, length);
    dest[length] = 0;
    return false;
}

bool vesk_i_ToTextLong(const char* s, char* dest) {
    // Longer than a slot: it still fits if a zero comes early enough.
    if (const void* zero = memchr(s, 0, VESK_ARG_SLOT_BYTES)) {
        memcpy(dest, s, static_cast<size_t>(static_cast<const char*>(zero) - s) + 1);
        return false;
    }
    return true;
}

namespace {

const char* slot(size_t i) { return vesk_arg_buffer + i * VESK_ARG_SLOT_BYTES; }

// One call form per argument count: form N passes the count N + 1, the name
// and exactly the slots 0 to N - 1.
template <size_t... I>
const char* callFunction(const char* name, std::index_sequence<I...>) {
    return HOST_CALL(GrixCon__executef)(static_cast<int>(sizeof...(I) + 1), name, slot(I)...);
}

template <size_t... I>
const char* callMethod(void* object, const char* name, std::index_sequence<I...>) {
    return HOST_CALL(GrixCon__executefSimObj)(object, static_cast<int>(sizeof...(I) + 1), name, slot(I)...);
}

using FunctionForm = const char* (*)(const char*);
using MethodForm = const char* (*)(void*, const char*);

// A C++ call has its argument count fixed when compiled, so a count known only at run time needs
// one instantiation for each possible value. With N = 2 the host gets 3, the name, slot 0 and slot
// 1.
template <size_t N>
const char* functionForm(const char* name) {
    return callFunction(name, std::make_index_sequence<N>());
}

template <size_t N>
const char* methodForm(void* object, const char* name) {
    return callMethod(object, name, std::make_index_sequence<N>());
}

template <size_t... N>
constexpr auto functionForms(std::index_sequence<N...>) {
    return std::array<FunctionForm, sizeof...(N)>{&functionForm<N>...};
}

template <size_t... N>
constexpr auto methodForms(std::index_sequence<N...>) {
    return std::array<MethodForm, sizeof...(N)>{&methodForm<N>...};
}

// The + 1 makes room for the call without arguments: 20 entries, indexed directly by argc from 0
// to 19.
constexpr auto kFunctionForms = functionForms(std::make_index_sequence<VESK_MAX_TS_ARGS + 1>());
constexpr auto kMethodForms = methodForms(std::make_index_sequence<VESK_MAX_TS_ARGS + 1>());

// Host texts that a nested call can take away: a result of executef,
// evaluate, getVariable or getDataField stays the host's only until its next
// call that makes one, and an object found by name may be deleted by any TS
// code. Every push may allocate, an allocation may run a finaliser, and a
// finaliser may call TS before the push has read its text. So arguments are
// converted before the object is looked up and the slots are filled, and a
// result is copied out of the host before it is pushed.
constexpr size_t kShortText = 1024;

// Where a long text's protected push leaves the string: the registry under
// this address, read back and cleared at once.
char gLongText;

struct LongText {
    const char* bytes;
    size_t length;
};

int pushLongText(lua_State* L) {
    const auto* t = static_cast<const LongText*>(lua_touserdata(L, 1));
    lua_pushlightuserdata(L, &gLongText);
    lua_pushlstring(L, t->bytes, t->length);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return 0;
}

[[gnu::noinline]] void pushBytes(lua_State* L, const char* text, size_t length) {
    if (length < kShortText) {
        char copy[kShortText];
        memcpy(copy, text, length);
        lua_pushlstring(L, copy, length);
        return;
    }
    // Too long for the stack: a block of its own, freed whichever way the
    // push ends, since it ends inside a protected call.
    LongText t{static_cast<char*>(malloc(length)), length};
    if (!t.bytes) luaL_error(L, "not enough memory");
    memcpy(const_cast<char*>(t.bytes), text, length);
    const int status = lua_cpcall(L, pushLongText, &t);
    free(const_cast<char*>(t.bytes));
    if (status != 0) lua_error(L);
    lua_pushlightuserdata(L, &gLongText);
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(L, &gLongText);
    lua_pushnil(L);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

void pushText(lua_State* L, const char* text) {
    if (!text) text = "";
    pushBytes(L, text, strlen(text));
}

// Counts the fillings of the argument slots. Making a number's text may run a
// finaliser that calls TS, which fills the slots again: a filling that sees
// the count move under it fills them once more, with every other number a
// text in place by then (a whole one is written without Lua), so that no Lua
// code runs the second time.
unsigned gSlotFillings = 0;

void fillSlots(lua_State* L, int argc, int base) {
    const unsigned filling = ++gSlotFillings;
    for (int i = 0; i < argc; ++i) vesk_toarg(L, vesk_arg_buffer + i * VESK_ARG_SLOT_BYTES, base + i + 1, true);
    if (gSlotFillings == filling) [[likely]]
        return;
    for (int i = 0; i < argc; ++i) vesk_toarg(L, vesk_arg_buffer + i * VESK_ARG_SLOT_BYTES, base + i + 1, true);
}

}  // namespace

namespace {

// vesk_TsCall up to the host's answer, which stays the host's until its next
// call that makes one.
const char* hostCall(lua_State* L, const char* object, const char* name, int argc, int base) {
    if (argc < 0) argc = 0;
    // TS may call back into Lua: a C boundary.
    vesk_i_CheckCStack(L);
    if (argc > VESK_ARG_SLOTS) luaL_error(L, "Lua->TS call: Too many arguments (Max is 19)");
    fillSlots(L, argc, base);
    if (argc > VESK_MAX_TS_ARGS) {
        luaL_error(L, object ? "Lua->TS object call: Too many arguments (Max is 19)"
                             : "Lua->TS call: Too many arguments (Max is 19)");
    }
    // The object is looked up last: no Lua code runs between that and the call.
    uintptr_t handle = 0;
    if (object) {
        handle = tsf_FindObject(object);
        if (!handle) luaL_error(L, "Lua->TS call: Object not found");
    }
    return object ? kMethodForms[static_cast<size_t>(argc)](reinterpret_cast<void*>(handle), name)
                  : kFunctionForms[static_cast<size_t>(argc)](name);
}

// The value of a text of decimal digits (a "-" before them allowed), at most
// 15 of them, as Lua's tonumber reads it: false when written to *value.
bool digitsValue(const char* text, double* value) {
    const bool negative = text[0] == '-';
    const char* p = text + (negative ? 1 : 0);
    long long whole = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (++digits > 15) return true;
        whole = whole * 10 + (*p - '0');
    }
    if (digits == 0 || *p != 0) return true;
    *value = negative ? -static_cast<double>(whole) : static_cast<double>(whole);
    return false;
}

// The function name that _vesk_ts.call and its number form take first.
const char* callName(lua_State* L) {
    if (lua_gettop(L) == 0) luaL_error(L, "_vesk_ts.call: Must provide a function name");
    return luaL_checkstring(L, 1);
}

// _vesk_ts.call, but an answer of decimal digits comes as their number, for
// tonumber to take as it is: no string is made for the event id that every
// grix.schedule gets back.
int tsCallNumber(lua_State* L) {
    const char* result = hostCall(L, nullptr, callName(L), lua_gettop(L) - 1, 1);
    double value;
    if (result && !digitsValue(result, &value)) lua_pushnumber(L, value);
    else pushText(L, result);
    return 1;
}

}  // namespace

int vesk_TsCall(lua_State* L, const char* object, const char* name, int argc, int base) {
    pushText(L, hostCall(L, object, name, argc, base));
    return 1;
}

int vesk_lua_tscall(lua_State* L) {
    const char* name = callName(L);
    return vesk_TsCall(L, nullptr, name, lua_gettop(L) - 1, 1);
}

int vesk_lua_tscallobj(lua_State* L) {
    int top = lua_gettop(L);
    if (top < 2) return luaL_error(L, "_vesk_ts.callobj: Must provide an object and function name");
    const char* object = luaL_checkstring(L, 1);
    const char* name = luaL_checkstring(L, 2);
    return vesk_TsCall(L, object, name, top - 2, 2);
}

int vesk_lua_tsgetvar(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    pushText(L, tsf_GetVar(name));
    return 1;
}

int vesk_lua_tsgetfield(lua_State* L) {
    const char* object = luaL_checkstring(L, 1);
    const char* field = luaL_checkstring(L, 2);
    uintptr_t handle = tsf_FindObject(object);
    if (!handle) return luaL_error(L, "_vesk_ts.getfield: Object not found");
    pushText(L, tsf_GetDataField(handle, field, nullptr));
    return 1;
}

int vesk_lua_tssetfield(lua_State* L) {
    const char* object = luaL_checkstring(L, 1);
    const char* field = luaL_checkstring(L, 2);
    // Numbers are accepted too and converted to text. The slot size limit does not apply, since
    // the string is passed directly.
    const char* value = luaL_checkstring(L, 3);
    uintptr_t handle = tsf_FindObject(object);
    if (!handle) return luaL_error(L, "_vesk_ts.setfield: Object not found");
    tsf_SetDataField(handle, field, nullptr, value);
    return 0;
}

int vesk_lua_tseval(lua_State* L) {
    const char* code = luaL_checkstring(L, 1);
    vesk_i_CheckCStack(L);
    pushText(L, tsf_Eval(code));
    return 1;
}

int vesk_lua_tsecho(lua_State* L) {
    const char* text = luaL_checkstring(L, 1);
    // The text goes through "%s" so that percent signs in it print as they are. Without a host
    // printf it is silently dropped.
    if (tsh_GrixPrintf) HOST_PRINTF("%s", text);
    return 0;
}

int vesk_lua_tscachesequence(lua_State* L) {
    // Unbound (a stand-in host without the row): nil, so that nothing is kept.
    if (!tsf_mCacheSequence) return 0;
    uint32_t sequence;
    memcpy(&sequence, reinterpret_cast<const void*>(uintptr_t(tsf_mCacheSequence)), sizeof sequence);
    lua_pushnumber(L, sequence);
    return 1;
}

void vesk_i_RegisterRunningAddon(lua_State* L) {
    lua_pushcfunction(L, runningAddon);
    lua_setglobal(L, "_vesk_running_addon");
    // For libgrix.lua alone, which takes it away.
    lua_pushcfunction(L, tsCallNumber);
    lua_setglobal(L, "_vesk_ts_callnumber");
}
