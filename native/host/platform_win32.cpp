#if defined(_WIN32)

#include "host/platform.h"

// In the game the signature is the first bytes of the function itself.
uintptr_t tsf_i_PlatformCallable(uintptr_t found) { return found; }

#endif
