/*
 * Serves the tests' memory needs with mmap, mprotect and munmap, and takes the program's own
 * bounds from its loaded ELF segments. Mappings are released by the caller, with the same size it
 * asked for.
 */
#include "test_memory.h"

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace vesk::test {

size_t pageSize() { return size_t(sysconf(_SC_PAGESIZE)); }

unsigned char* mapLow(size_t size) {
    // MAP_32BIT keeps the address low enough to survive the tests' casts to the 32-bit ImageBase.
    void* m = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
    if (m == MAP_FAILED) std::abort();
    return static_cast<unsigned char*>(m);
}

void guard(unsigned char* at, size_t size) { mprotect(at, size, PROT_NONE); }

void unmap(unsigned char* at, size_t size) { munmap(at, size); }

uintptr_t freedAddress() {
    unsigned char* m = mapLow(pageSize());
    // The address stays unmapped only until a later mapping reuses it.
    unmap(m, pageSize());
    return reinterpret_cast<uintptr_t>(m);
}

namespace {
// The first object that dl_iterate_phdr reports is the main program.
int firstObject(dl_phdr_info* info, size_t, void* data) {
    auto* out = static_cast<uint64_t*>(data);
    uint64_t lo = UINT64_MAX, hi = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        if (info->dlpi_phdr[i].p_type != PT_LOAD) continue;
        const uint64_t a = info->dlpi_addr + info->dlpi_phdr[i].p_vaddr;
        // Rounds down to the page start: with 4096-byte pages, 0x1234 gives 0x1000. The upper
        // bound stays unrounded.
        lo = std::min(lo, a & ~uint64_t(pageSize() - 1));
        hi = std::max(hi, a + info->dlpi_phdr[i].p_memsz);
    }
    out[0] = lo;
    out[1] = hi;
    // Nonzero stops the iteration, so shared libraries cannot overwrite the bounds.
    return 1;
}
}  // namespace

void mainImage(uint64_t* lo, uint64_t* hi) {
    uint64_t bounds[2] = {0, 0};
    dl_iterate_phdr(firstObject, bounds);
    *lo = bounds[0];
    *hi = bounds[1];
}

const char* const kImageMagic = "7F 45 4C 46";

}  // namespace vesk::test
