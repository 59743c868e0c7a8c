#if defined(VESK_TEST_HOOKS)

#include "module/test_hooks.h"

#include <cstdlib>
#include <cstring>

#include "host/access.h"

namespace {

char gFailScript[64];
bool gFailNewState = false;

// Clears the formatter first, so that the lines this failure prints do not
// depend on what the scripts before it defined.
const char kFailingScript[] = "_vesk_on_error = nil\nerror(\"injected failure\", 0)\n";

void* refuseAlloc(void*, void* block, size_t, size_t size) {
    if (size == 0) std::free(block);
    return nullptr;
}

}  // namespace

void vesk_i_TestReadSettings() {
    const char* s = tsf_GetVar("VeskTest::failScript");
    std::strncpy(gFailScript, s ? s : "", sizeof gFailScript - 1);
    gFailScript[sizeof gFailScript - 1] = 0;
    const char* n = tsf_GetVar("VeskTest::failNewState");
    gFailNewState = n && std::strcmp(n, "1") == 0;
}

const char* vesk_i_TestScriptText(const char* symbol, const char* text) {
    return std::strcmp(symbol, gFailScript) == 0 ? kFailingScript : text;
}

namespace {
int testDofile(lua_State* L) {
    const char* path = luaL_checkstring(L, 1);
    if (luaL_loadfile(L, path) != 0) return lua_error(L);
    lua_call(L, 0, 0);
    return 0;
}
}  // namespace

void vesk_i_TestAddGlobals(lua_State* L) { lua_register(L, "_vesk_test_dofile", testDofile); }

lua_State* vesk_i_TestNewState() { return gFailNewState ? lua_newstate(refuseAlloc, nullptr) : luaL_newstate(); }

#endif
