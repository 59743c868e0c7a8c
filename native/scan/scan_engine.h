// The search engine behind tsh_i_FindPattern, tsh_ScanCode and
// tsh_i_ScanTextMany. Every path gives the results of the plain rule (the
// lowest candidate that compares true); the vector paths only get there
// sooner. Tests and benchmarks pick a path; the library takes the best one.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace vesk::scan {

enum class Isa { Plain, Sse2, Avx2 };

// The best path this processor runs.
Isa bestIsa();

// The first of the candidates start .. start + count - 1 at which the pattern
// matches, or 0. Reads only bytes that the plain rule may read.
uintptr_t find(Isa isa, uintptr_t start, uintptr_t count, const unsigned char* pattern, const char* mask);

struct Row {
    const unsigned char* pattern;  // null: the row matches nothing
    const char* mask;
};

// For every row, the lowest a with base <= a < base + size - strlen(mask) at
// which it matches, or 0; none when size <= strlen(mask). One pass over
// [base, base + size) that stops once every row has its match.
void findMany(Isa isa, uintptr_t base, uintptr_t size, const Row* rows, size_t count, uintptr_t* results);

}  // namespace vesk::scan
