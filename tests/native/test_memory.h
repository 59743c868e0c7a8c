// Memory services of the native tests, one file per platform
// (test_memory_posix.cpp, test_memory_win32.cpp): pages below 4 GiB that
// stand in for a host image, guard pages around them, and the bounds of the
// test program's own image as its loader describes it.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace vesk::test {

size_t pageSize();

// `size` bytes (a multiple of the page size), readable and writable,
// page-aligned and below 4 GiB; aborts when none can be had.
unsigned char* mapLow(size_t size);
// Makes whole pages inaccessible, so that a read there faults.
void guard(unsigned char* at, size_t size);
void unmap(unsigned char* at, size_t size);

// An address at which nothing is mapped any more.
uintptr_t freedAddress();

// The main program's image, [lo, hi), read from the platform's own
// description of it (program headers, PE header), not through the scanner.
void mainImage(uint64_t* lo, uint64_t* hi);
// The bytes that the main image's first page begins with, as signature text.
extern const char* const kImageMagic;

}  // namespace vesk::test
