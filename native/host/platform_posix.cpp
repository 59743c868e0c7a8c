#if !defined(_WIN32)

#include <dlfcn.h>

#include "host/platform.h"

// On Linux the signatures are data in the sim's image, not code: the sim maps
// each signature address to the C function behind it. Looked up on every call
// rather than cached, so the layer keeps no state and a process without the
// sim simply finds nothing.
uintptr_t tsf_i_PlatformCallable(uintptr_t found) {
    if (!found) return 0;
    void* symbol = dlsym(RTLD_DEFAULT, "GrixSimResolve");
    if (!symbol) return 0;
    auto resolve = reinterpret_cast<void* (*)(uintptr_t)>(symbol);
    return reinterpret_cast<uintptr_t>(resolve(found));
}

#endif
