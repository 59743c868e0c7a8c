// The fuzz_lua_* targets: the safe deliverable started once per process in
// the sim, as the host starts it (the sim's engine, its signatures, init()),
// so that every input meets the real scripts, the real sandbox and the real
// _vesk_ts. Each target hands over a Lua chunk that returns its check
// function; the check gets the input bytes as one string and returns nil, or
// a text that says which invariant broke. An error that escapes the check is
// a finding as well: the checks catch the errors that the rules allow.
//
// Runs in a scratch game directory, the process's working directory from
// start-up on. Per-input work stays small: the targets cap the input length
// and whatever grows with it.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "abi/plugincalls.h"
#include "abi/signatures.h"
#include "bridge/luaapi.h"
#include "bridge/luacore.h"
#include "engine/engine.h"
#include "module/module.h"
#include "ts/interp.h"

namespace vesk_fuzz {

namespace fs = std::filesystem;

inline fs::path gScratch;
inline std::string gConsole;  // what the host console got during the current input
inline int gCheckRef = LUA_NOREF;

[[noreturn]] inline void fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "\n==== %s\n%.*s\n==== console:\n%s\n", what, static_cast<int>(detail.size()),
                 detail.data(), gConsole.c_str());
    __builtin_trap();
}

// A crash ends the process with _Exit, so no exit handler removes its
// directory: each start removes those of processes that are gone.
inline void removeStaleScratch(const fs::path& base) {
    static constexpr std::string_view prefix = "fuzz_lua-";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(base, ec)) {
        std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        char* end = nullptr;
        long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        if (pid > 0 && *end == 0 && kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH)
            fs::remove_all(entry.path(), ec);
    }
}

// `push` pushes the values that the chunk receives as `...` (for instance a
// local of a script fetched as an upvalue), and returns their count.
inline void start(const char* checkChunk, int (*push)(lua_State*) = nullptr) {
    static bool started = false;
    if (started) return;
    started = true;
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    removeStaleScratch(base);
    gScratch = base / ("fuzz_lua-" + std::to_string(getpid()));
    fs::remove_all(gScratch, ec);
    fs::create_directories(gScratch / "Add-Ons" / "Fuzz", ec);
    fs::current_path(gScratch, ec);
    if (ec) fail("no scratch game directory", gScratch.string());
    std::atexit([] {
        std::error_code e;
        fs::remove_all(gScratch, e);
    });

    grix::ts::Interp& in = grix::ts::interp();
    in.output = [](std::string_view s) { gConsole.append(s); };
    grix::sim::startEngine();
    grix::sim::abi::attach(in);
    grix::sim::abi::installSignatures();
    if (!init() || !gL || gConsole.find("  Vesk: Done Loading") == std::string::npos)
        fail("the library did not start", "");
    lua_State* L = gL;
#if defined(LUAJIT_VERSION)
    // Vesk runs LuaJIT with its compiler on, and the inputs meet it so: the
    // walk fault of older LuaJITs showed up here first (docs/results/security.md,
    // "LuaJIT's compiler"). The sandbox hides `jit`; the registry does not.
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_getfield(L, -1, "jit");
    lua_getfield(L, -1, "status");
    if (lua_pcall(L, 0, 1, 0) != 0 || !lua_toboolean(L, -1)) fail("LuaJIT's compiler is not on after init", "");
    lua_pop(L, 3);
#endif
    if (luaL_loadbuffer(L, checkChunk, std::strlen(checkChunk), "=check") != 0)
        fail("the check does not compile", lua_tostring(L, -1));
    int n = push ? push(L) : 0;
    if (lua_pcall(L, n, 1, 0) != 0) fail("the check chunk failed", lua_tostring(L, -1));
    if (lua_type(L, -1) != LUA_TFUNCTION) fail("the check chunk returned no function", "");
    gCheckRef = luaL_ref(L, LUA_REGISTRYINDEX);
    gConsole.clear();
}

// Finds the upvalue `name` of the function on top of the stack and pushes its
// value; fails when it has none of that name.
inline void pushUpvalue(lua_State* L, const char* name) {
    for (int i = 1;; ++i) {
        const char* n = lua_getupvalue(L, -1, i);
        if (!n) fail("upvalue not found", name);
        if (std::strcmp(n, name) == 0) return;
        lua_pop(L, 1);
    }
}

// Runs the check on one input; a broken invariant or an escaped error ends
// the process with the input kept by libFuzzer.
inline void check(std::string_view input) {
    lua_State* L = gL;
    gConsole.clear();
    int top = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, gCheckRef);
    lua_pushlstring(L, input.data(), input.size());
    if (lua_pcall(L, 1, 1, 0) != 0) {
        size_t len = 0;
        const char* e = lua_tolstring(L, -1, &len);
        fail("an error escaped the check", e ? std::string_view(e, len) : "(not a string)");
    }
    if (!lua_isnil(L, -1)) {
        size_t len = 0;
        const char* e = lua_tolstring(L, -1, &len);
        fail("invariant broken", e ? std::string_view(e, len) : "(not a string)");
    }
    lua_settop(L, top);
}

// A target's whole entry point: one input through its check.
inline int run(const char* checkChunk, int (*push)(lua_State*), const uint8_t* data, size_t size) {
    start(checkChunk, push);
    check(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

}  // namespace vesk_fuzz

// The run works inside the scratch directory, so relative paths (the
// artifact prefix, corpus folders, inputs) are made absolute before libFuzzer
// reads them.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<std::string> args;
    static std::vector<char*> ptrs;
    std::string cwd = std::filesystem::current_path().string() + "/";
    bool prefixed = false;
    for (int i = 0; i < *argc; ++i) {
        std::string a = (*argv)[i];
        for (const char* flag : {"-artifact_prefix=", "-exact_artifact_path="}) {
            size_t n = std::strlen(flag);
            if (a.compare(0, n, flag) == 0) {
                if (a.size() > n && a[n] != '/') a = flag + cwd + a.substr(n);
                prefixed = prefixed || flag[1] == 'a';
            }
        }
        // Corpus folders and inputs named relative to where the fuzzer started.
        if (i > 0 && !a.empty() && a[0] != '-' && a[0] != '/') a = cwd + a;
        args.push_back(a);
    }
    if (!prefixed) args.push_back("-artifact_prefix=" + cwd);
    for (std::string& a : args) ptrs.push_back(a.data());
    ptrs.push_back(nullptr);
    *argc = static_cast<int>(args.size());
    *argv = ptrs.data();
    return 0;
}
