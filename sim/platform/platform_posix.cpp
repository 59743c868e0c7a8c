#if !defined(_WIN32)

#include <dlfcn.h>

#include <cstdint>

#include "platform/platform.h"

namespace grix::sim::platform {

namespace {

// A plug-in's entry on Linux, exported by this name, mirrors the Windows
// entry point: int GrixPluginMain(void* module, uint32_t reason, void*
// reserved), non-zero for success. On Windows the loader calls DllMain itself.
constexpr const char* kPluginEntryName = "GrixPluginMain";
constexpr unsigned kReasonDetach = 0;
constexpr unsigned kReasonAttach = 1;
using Entry = int (*)(void*, uint32_t, void*);

}  // namespace

void* openLibrary(const std::string& path, std::string& error) {
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* e = dlerror();
        error = e ? e : "dlopen failed";
        return nullptr;
    }
    auto entry = reinterpret_cast<Entry>(dlsym(h, kPluginEntryName));
    if (!entry) {
        error = std::string("no exported ") + kPluginEntryName;
        dlclose(h);
        return nullptr;
    }
    if (!entry(h, kReasonAttach, nullptr)) {
        error = "the library refused to attach";
        dlclose(h);
        return nullptr;
    }
    return h;
}

void closeLibrary(void* handle) {
    auto entry = reinterpret_cast<Entry>(dlsym(handle, kPluginEntryName));
    if (entry) entry(handle, kReasonDetach, nullptr);
    dlclose(handle);
}

}  // namespace grix::sim::platform

#endif
