#include "abi/library.h"

#include <cstdio>

#include "abi/signatures.h"
#include "platform/platform.h"
#include "ts/interp.h"

namespace grix::sim {

namespace {
void* gHandle = nullptr;
// A library that refused its unload and stayed loaded: the host counts it as
// unloaded, as a game does, but the next unload from outside Lua (at the
// latest the one at exit) runs its detach again.
void* gRefused = nullptr;
}

bool loadLibrary(const std::string& path) {
    if (gHandle) {
        std::fprintf(stderr, "grix-sim: a library is already loaded; unload it first\n");
        return false;
    }
    abi::installSignatures();
    std::string error;
    gHandle = platform::openLibrary(path, error);
    if (!gHandle) {
        std::fprintf(stderr, "grix-sim: library '%s' not loaded: %s\n", path.c_str(), error.c_str());
        return false;
    }
    // Loaded again: the same library, now held as the loaded one (it kept
    // itself mapped, so the reference this adds is never given back).
    if (gHandle == gRefused) gRefused = nullptr;
    return true;
}

void unloadLibrary() {
    void* h = gHandle ? gHandle : gRefused;
    if (!h) return;
    gHandle = nullptr;
    gRefused = platform::closeLibrary(h) ? nullptr : h;
}

bool libraryLoaded() { return gHandle != nullptr; }

namespace {

ts::Value fnLoad(ts::Interp&, SimObject*, const ts::Args& a) {
    // Pushes out buffered output first, keeping it ahead of what the load writes to standard
    // error.
    std::fflush(stdout);
    return ts::Value(loadLibrary(a[0].str()) ? 1 : 0);
}

ts::Value fnUnload(ts::Interp&, SimObject*, const ts::Args&) {
    std::fflush(stdout);
    unloadLibrary();
    return ts::Value();
}

}  // namespace

void registerLibraryBuiltins(ts::Interp& in) {
    in.defineNative("", "simLoadLibrary", fnLoad, 1, 1, "simLoadLibrary(path)");
    in.defineNative("", "simUnloadLibrary", fnUnload, 0, 0, "simUnloadLibrary()");
}

}  // namespace grix::sim
