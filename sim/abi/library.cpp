#include "abi/library.h"

#include <cstdio>

#include "abi/signatures.h"
#include "platform/platform.h"
#include "ts/interp.h"

namespace grix::sim {

namespace {
void* gHandle = nullptr;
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
    return true;
}

void unloadLibrary() {
    if (!gHandle) return;
    void* h = gHandle;
    gHandle = nullptr;
    platform::closeLibrary(h);
}

bool libraryLoaded() { return gHandle != nullptr; }

namespace {

ts::Value fnLoad(ts::Interp&, SimObject*, const ts::Args& a) {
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
