// The operating system's services that the library needs, one file per
// platform (platform_posix.cpp, platform_win32.cpp). Besides them only the
// loader's entries (entry_posix.cpp, entry_win32.cpp), the DLL's version
// resource and the declaration macros of export.h know which system they are
// built for (docs/internals/native-layout.md).
#pragma once

#include <stdint.h>

// The main module's base address and image size; false when they cannot be had.
bool vesk_i_PlatformImageBounds(uintptr_t* base, uintptr_t* size);

// Makes [address, address + length) readable, writable and executable; false on failure.
bool vesk_i_PlatformMakeWritable(uintptr_t address, uint32_t length);

// The address to call for the host function whose signature starts at
// `found`, or 0 when there is none (a zero `found` gives 0).
uintptr_t vesk_i_PlatformCallable(uintptr_t found);

// The bounds [*low, *high) of the running thread's stack, which holds `here`,
// as the thread was made with it (the main thread's included); left as they
// are when they cannot be read.
void vesk_i_PlatformThreadStack(uintptr_t here, uintptr_t* low, uintptr_t* high);

// Keeps the library that holds `inside` mapped for the rest of the process,
// whatever unloads it; false when that cannot be done (any more).
bool vesk_i_PlatformKeepMapped(const void* inside);

// The one timer of the process, beside the host thread: it calls `tick` every
// `periodMs` with the milliseconds since its last call; it touches nothing of
// the host and takes no lock the host holds. Starting a running timer does
// nothing; false when the system gave none. The stop returns once no tick runs
// any more.
bool vesk_i_PlatformTimerStart(unsigned periodMs, void (*tick)(unsigned elapsedMs));
void vesk_i_PlatformTimerStop();
