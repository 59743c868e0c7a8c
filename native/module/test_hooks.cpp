#if defined(VESK_TEST_HOOKS)

#include "module/test_hooks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bridge/guards.h"
#include "host/access.h"
#include "host/binding.h"

namespace {

char gFailScript[64];
bool gFailNewState = false;

// The counting allocator: wraps the runtime's allocator (LuaJIT's must stay:
// its blocks live where its 32-bit references reach), counts every request
// for a new or a larger block, and refuses the armed one.
lua_Alloc gRealAlloc = nullptr;
void* gRealUd = nullptr;
unsigned long gAllocs = 0;
unsigned long gFailAt = 0;  // 0: none; else the value of gAllocs that fails

void* countingAlloc(void* ud, void* block, size_t osize, size_t nsize) {
    // Frees and shrinking requests pass uncounted, so a refusal hits only a request that Lua
    // expects may fail.
    if (nsize > 0 && (block == nullptr || nsize > osize)) {
        ++gAllocs;
        if (gAllocs == gFailAt) {
            // Disarmed before refusing, so the failure happens once and later requests get
            // through.
            gFailAt = 0;
            return nullptr;
        }
    }
    return gRealAlloc(ud, block, osize, nsize);
}

// Clears the formatter first, so that the lines this failure prints do not
// depend on what the scripts before it defined.
const char kFailingScript[] = "_vesk_on_error = nil\nerror(\"injected failure\", 0)\n";

// Refuses even the first block, which makes lua_newstate return null. Size 0 is Lua's way to free,
// so that case still has to release the block.
void* refuseAlloc(void*, void* block, size_t, size_t size) {
    if (size == 0) std::free(block);
    return nullptr;
}

}  // namespace

void vesk_i_TestReadSettings() {
    const char* s = tsf_GetVar("VeskTest::failScript");
    std::strncpy(gFailScript, s ? s : "", sizeof gFailScript - 1);
    // strncpy writes no terminator when the name fills its 63 characters.
    gFailScript[sizeof gFailScript - 1] = 0;
    const char* n = tsf_GetVar("VeskTest::failNewState");
    gFailNewState = n && std::strcmp(n, "1") == 0;
    const char* a = tsf_GetVar("VeskTest::failAlloc");
    gAllocs = 0;
    // The count restarts at 0, so "3" refuses the third counted request. An unset variable or text
    // without a number gives 0, which arms nothing.
    gFailAt = a ? std::strtoul(a, nullptr, 10) : 0;
}

const char* vesk_i_TestScriptText(const char* symbol, const char* text) {
    return std::strcmp(symbol, gFailScript) == 0 ? kFailingScript : text;
}

namespace {
int testDofile(lua_State* L) {
    const char* path = luaL_checkstring(L, 1);
    // luaL_loadfile leaves its message on the stack, and lua_error raises that message.
    if (luaL_loadfile(L, path) != 0) return lua_error(L);
    // Unprotected, so an error in the file reaches the calling script.
    lua_call(L, 0, 0);
    return 0;
}

int testFailAlloc(lua_State* L) {
    lua_Number n = luaL_checknumber(L, 1);
    // Relative to the present count: with 100 counted, n = 1 arms 101, the very next request.
    // Anything below 1 disarms.
    gFailAt = n >= 1 ? gAllocs + static_cast<unsigned long>(n) : 0;
    return 0;
}

int testAllocs(lua_State* L) {
    lua_pushnumber(L, static_cast<lua_Number>(gAllocs));
    return 1;
}

// Host operations that answer null, one per function row in its call form.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define VESK_NULL_OPERATION(name, convention, result, parameters, signature) \
    result convention null_##name parameters { return static_cast<result>(0); }
VESK_BINDING_ROWS(VESK_ROW_NONE, VESK_NULL_OPERATION, VESK_ROW_NONE)
#pragma GCC diagnostic pop

struct NullOp {
    const char* name;
    uintptr_t* variable;
    uintptr_t null;
    uintptr_t saved;
};
#define VESK_NULL_ENTRY(name, ...) {#name, &tsf_##name, reinterpret_cast<uintptr_t>(&null_##name), 0},
NullOp gNullOps[] = {VESK_BINDING_ROWS(VESK_ROW_NONE, VESK_NULL_ENTRY, VESK_ROW_NONE)};

int testNullHost(lua_State* L) {
    const char* name = luaL_optstring(L, 1, "");
    if (!*name) {
        vesk_i_TestRestoreHost();
        return 0;
    }
    for (auto& op : gNullOps) {
        if (std::strcmp(op.name, name) != 0) continue;
        // Saved on the first replacement only; a second one would otherwise record the null
        // function as the real operation.
        if (!op.saved) op.saved = *op.variable;
        *op.variable = op.null;
        return 0;
    }
    return luaL_error(L, "no host operation %s", name);
}

// The C stack left below the caller, as the library's bound reads it.
int testCStack(lua_State* L) {
    lua_pushnumber(L, static_cast<lua_Number>(vesk_i_CStackLeft()));
    return 1;
}

int testArgTexts(lua_State* L) {
    const char* texts[4] = {tsf_GetIntArg(5), tsf_GetFloatArg(0.5f), tsf_GetStringArg("text"),
                            tsf_GetThisArg(0)};
    char line[128] = "";
    for (const char* t : texts) {
        std::strncat(line, t ? t : "(null)", 32);
        std::strcat(line, " ");
    }
    lua_pushstring(L, line);
    return 1;
}
}  // namespace

void vesk_i_TestRestoreHost() {
    // Clearing saved makes a repeated call do nothing and lets a later replacement save the
    // binding afresh.
    for (auto& op : gNullOps) {
        if (op.saved) *op.variable = op.saved;
        op.saved = 0;
    }
}

void vesk_i_TestAddGlobals(lua_State* L) {
    // The test's own globals are not part of start-up: not counted, never refused.
    const unsigned long count = gAllocs, failAt = gFailAt;
    gFailAt = 0;
    lua_register(L, "_vesk_test_dofile", testDofile);
    lua_register(L, "_vesk_test_failalloc", testFailAlloc);
    lua_register(L, "_vesk_test_allocs", testAllocs);
    lua_register(L, "_vesk_test_nullhost", testNullHost);
    lua_register(L, "_vesk_test_argtexts", testArgTexts);
    lua_register(L, "_vesk_test_cstack", testCStack);
    char line[64];
    std::snprintf(line, sizeof line, "$VeskTest::allocations = %lu;", count);
    tsf_Eval(line);
    gAllocs = count;
    gFailAt = failAt;
}

lua_State* vesk_i_TestNewState() {
    if (gFailNewState) return lua_newstate(refuseAlloc, nullptr);
    lua_State* L = luaL_newstate();
    if (L) {
        // The real allocator must be known before countingAlloc is installed, because it forwards
        // there. Blocks made by luaL_newstate itself stay uncounted.
        gRealAlloc = lua_getallocf(L, &gRealUd);
        lua_setallocf(L, countingAlloc, gRealUd);
    }
    return L;
}

#endif
