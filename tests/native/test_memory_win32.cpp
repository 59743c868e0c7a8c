/*
 * Gives tests real pages from VirtualAlloc, bars access to them or releases them, and reads the
 * executable's address range from its own PE headers. An address given to unmap must be one that
 * mapLow returned.
 */
#include "test_memory.h"

#include <windows.h>

#include <cstdlib>

namespace vesk::test {

size_t pageSize() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
}

// A 32-bit process has no other addresses.
unsigned char* mapLow(size_t size) {
    void* m = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    // The sum is 64-bit, so a block at 0xFFFFF000 of size 0x1000 ends at 0x100000000 instead of
    // wrapping to 0.
    if (!m || uint64_t(reinterpret_cast<uintptr_t>(m)) + size > 0x100000000ull) std::abort();
    return static_cast<unsigned char*>(m);
}

void guard(unsigned char* at, size_t size) {
    DWORD previous;
    VirtualProtect(at, size, PAGE_NOACCESS, &previous);
}

// MEM_RELEASE frees the whole reservation and requires a size of 0, so the caller's size goes
// unused.
void unmap(unsigned char* at, size_t) { VirtualFree(at, 0, MEM_RELEASE); }

uintptr_t freedAddress() {
    unsigned char* m = mapLow(pageSize());
    unmap(m, pageSize());
    return reinterpret_cast<uintptr_t>(m);
}

// The module handle is the image's base; its PE header gives the size.
void mainImage(uint64_t* lo, uint64_t* hi) {
    const auto* base = reinterpret_cast<const unsigned char*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    *lo = reinterpret_cast<uintptr_t>(base);
    *hi = *lo + nt->OptionalHeader.SizeOfImage;
}

const char* const kImageMagic = "4D 5A";

}  // namespace vesk::test
