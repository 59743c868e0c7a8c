// The two services of the operating system that scanning and patching need,
// one file per platform (platform_posix.cpp, platform_win32.cpp).
#pragma once

#include <stdint.h>

// The main module's base address and image size; false when they cannot be had.
bool tsh_i_PlatformImageBounds(uintptr_t* base, uintptr_t* size);

// Makes [address, address + length) readable, writable and executable; false on failure.
bool tsh_i_PlatformMakeWritable(uintptr_t address, uint32_t length);
