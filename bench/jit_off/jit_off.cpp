// Preloaded by `bench/run --jit-off` into the runtime benches of the LuaJIT
// build: every state gets LuaJIT's compiler turned off where luaL_openlibs
// returns, so that the same binaries measure the library without the
// compiler. LuaJIT is looked up by its soname when first called: in
// bench-grix it arrives with libVesk.so, which is opened without RTLD_GLOBAL.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

extern "C" {
#include <lua.h>
#include <luajit.h>
}

extern "C" __attribute__((visibility("default"))) void luaL_openlibs(lua_State* L) {
    using Open = void (*)(lua_State*);
    using SetMode = int (*)(lua_State*, int, int);
    static Open open = nullptr;
    static SetMode setMode = nullptr;
    if (!open) {
        void* lib = dlopen("libluajit-5.1.so.2", RTLD_NOW | RTLD_NOLOAD);
        open = lib ? reinterpret_cast<Open>(dlsym(lib, "luaL_openlibs")) : nullptr;
        setMode = lib ? reinterpret_cast<SetMode>(dlsym(lib, "luaJIT_setmode")) : nullptr;
        if (!open || !setMode) {
            std::fprintf(stderr, "jit-off: no LuaJIT loaded in this process\n");
            std::abort();
        }
    }
    open(L);
    setMode(L, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
}
