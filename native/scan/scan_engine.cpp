// First version: the plain rule for every path.
#include "scan/scan_engine.h"

#include <string.h>

#include "scan/scanner.h"

namespace vesk::scan {

Isa bestIsa() { return Isa::Plain; }

uintptr_t find(Isa, uintptr_t start, uintptr_t count, const unsigned char* pattern, const char* mask) {
    if (!pattern || !mask) return 0;
    const uintptr_t end = start + count;
    for (uintptr_t a = start; a < end; ++a)
        if (tsh_i_CompareData(reinterpret_cast<const unsigned char*>(a), pattern, mask)) return a;
    return 0;
}

void findMany(Isa isa, uintptr_t base, uintptr_t size, const Row* rows, size_t count, uintptr_t* results) {
    for (size_t i = 0; i < count; ++i) {
        results[i] = 0;
        if (!rows[i].pattern || !rows[i].mask) continue;
        const size_t length = strlen(rows[i].mask);
        if (size > length) results[i] = find(isa, base, size - length, rows[i].pattern, rows[i].mask);
    }
}

}  // namespace vesk::scan
