// How a found signature address becomes a callable host function, one file
// per platform (platform_posix.cpp, platform_win32.cpp).
#pragma once

#include <stdint.h>

// The address to call for the host function whose signature starts at
// `found`, or 0 when there is none (a zero `found` gives 0).
uintptr_t tsf_i_PlatformCallable(uintptr_t found);
