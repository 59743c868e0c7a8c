// The search engine.
//
// One pattern: the two literal positions whose bytes are rarest together in
// x86 code (x86_frequency.cpp) are the anchors; 32 (AVX2) or 16 (SSE2)
// candidates at a time are tested on those two bytes alone, and each
// candidate that passes is compared in full, lowest first. Patterns without
// a literal byte and the last few candidates, too few for a vector, take the
// plain loop.
//
// Many patterns: each row is represented by a window of three positions
// where its bytes are rarest; the rows share eight buckets, and a position
// passes a bucket when each of its three bytes has a low and a high nibble
// that some row of the bucket allows there (two byte shuffles per byte and
// position, AVX2). A position that passes is compared in full for the rows
// of its buckets. A row that finds its match leaves the tables, and the scan
// ends when every row has one. Without AVX2 the image is cut into chunks
// and each row that still looks is scanned over a chunk in turn, so the
// chunk is read from cache by all but the first.
//
// Every function that reads image bytes is kept out of AddressSanitizer: the
// host image holds the sanitizer's redzones around the host's globals.
#include "scan/scan_engine.h"

#include <stdlib.h>
#include <string.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VESK_SCAN_X86 1
#endif

#include "scan/scanner.h"
#include "scan/x86_frequency.h"

#define VESK_READS_IMAGE __attribute__((no_sanitize("address")))

namespace vesk::scan {

namespace {

inline const unsigned char* bytesAt(uintptr_t a) { return reinterpret_cast<const unsigned char*>(a); }

int pairRarity(unsigned char first, unsigned char second) {
    const uint16_t key = uint16_t(first << 8 | second);
    int lo = 0, hi = kCommonPairCount;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (kCommonPairs[mid].pair < key)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo < kCommonPairCount && kCommonPairs[lo].pair == key) return kCommonPairs[lo].rarity;
    const int independent = kByteRarity[first] + kByteRarity[second];
    return independent > kUncommonPairRarity ? independent : kUncommonPairRarity;
}

// The two anchors of a pattern; first == second when it has one literal
// byte only, and first < 0 when it has none.
struct Anchors {
    int first = -1;
    int second = -1;
};

Anchors chooseAnchors(const unsigned char* pattern, const char* mask, size_t length) {
    // Best neighbouring pair, and the two rarest single bytes: both linear, so
    // that a long mask costs no more than a pass over it.
    int pairAt = -1, pairScore = -1;
    int rarest = -1, second = -1;
    for (size_t i = 0; i < length; ++i) {
        if (mask[i] != 'x') continue;
        const int r = kByteRarity[pattern[i]];
        if (rarest < 0 || r > kByteRarity[pattern[rarest]]) {
            second = rarest;
            rarest = int(i);
        } else if (second < 0 || r > kByteRarity[pattern[second]]) {
            second = int(i);
        }
        if (i + 1 < length && mask[i + 1] == 'x') {
            const int s = pairRarity(pattern[i], pattern[i + 1]);
            if (s > pairScore) {
                pairScore = s;
                pairAt = int(i);
            }
        }
    }
    Anchors a;
    if (rarest < 0) return a;
    if (second < 0) {
        a.first = a.second = rarest;
        return a;
    }
    int lo = rarest < second ? rarest : second, hi = rarest < second ? second : rarest;
    int apart = hi - lo == 1 ? pairRarity(pattern[lo], pattern[hi])
                             : kByteRarity[pattern[lo]] + kByteRarity[pattern[hi]];
    if (pairScore > apart) {
        lo = pairAt;
        hi = pairAt + 1;
    }
    a.first = lo;
    a.second = hi;
    return a;
}

VESK_READS_IMAGE uintptr_t findPlain(uintptr_t start, uintptr_t end, const unsigned char* pattern,
                                     const char* mask) {
    for (uintptr_t a = start; a < end; ++a)
        if (tsh_i_CompareData(bytesAt(a), pattern, mask)) return a;
    return 0;
}

#if VESK_SCAN_X86

__attribute__((target("avx2"))) VESK_READS_IMAGE uintptr_t findAvx2(uintptr_t start, uintptr_t end,
                                                                    const unsigned char* pattern,
                                                                    const char* mask, Anchors an) {
    const __m256i b1 = _mm256_set1_epi8(char(pattern[an.first]));
    const __m256i b2 = _mm256_set1_epi8(char(pattern[an.second]));
    const unsigned char* p1 = bytesAt(start) + an.first;
    const unsigned char* p2 = bytesAt(start) + an.second;
    uintptr_t a = start;
    // Two vectors per turn, tested together, so that the branch is taken
    // once per 64 candidates on code that has no anchor pair in it.
    while (end - a >= 64) {
        const __m256i e1 = _mm256_and_si256(
            _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p1)), b1),
            _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p2)), b2));
        const __m256i e2 = _mm256_and_si256(
            _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p1 + 32)), b1),
            _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p2 + 32)), b2));
        if (!_mm256_testz_si256(_mm256_or_si256(e1, e2), _mm256_or_si256(e1, e2))) {
            uint64_t hits = uint32_t(_mm256_movemask_epi8(e1)) | uint64_t(uint32_t(_mm256_movemask_epi8(e2))) << 32;
            while (hits) {
                const uintptr_t c = a + uintptr_t(__builtin_ctzll(hits));
                if (tsh_i_CompareData(bytesAt(c), pattern, mask)) return c;
                hits &= hits - 1;
            }
        }
        a += 64;
        p1 += 64;
        p2 += 64;
    }
    while (end - a >= 32) {
        uint32_t hits = uint32_t(_mm256_movemask_epi8(_mm256_and_si256(
            _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p1)), b1),
            _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p2)), b2))));
        while (hits) {
            const uintptr_t c = a + uintptr_t(__builtin_ctz(hits));
            if (tsh_i_CompareData(bytesAt(c), pattern, mask)) return c;
            hits &= hits - 1;
        }
        a += 32;
        p1 += 32;
        p2 += 32;
    }
    return findPlain(a, end, pattern, mask);
}

__attribute__((target("sse2"))) VESK_READS_IMAGE uintptr_t findSse2(uintptr_t start, uintptr_t end,
                                                                    const unsigned char* pattern,
                                                                    const char* mask, Anchors an) {
    const __m128i b1 = _mm_set1_epi8(char(pattern[an.first]));
    const __m128i b2 = _mm_set1_epi8(char(pattern[an.second]));
    const unsigned char* p1 = bytesAt(start) + an.first;
    const unsigned char* p2 = bytesAt(start) + an.second;
    uintptr_t a = start;
    while (end - a >= 32) {
        const __m128i e1 = _mm_and_si128(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p1)), b1),
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p2)), b2));
        const __m128i e2 = _mm_and_si128(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p1 + 16)), b1),
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p2 + 16)), b2));
        uint32_t hits = uint32_t(_mm_movemask_epi8(e1)) | uint32_t(_mm_movemask_epi8(e2)) << 16;
        while (hits) {
            const uintptr_t c = a + uintptr_t(__builtin_ctz(hits));
            if (tsh_i_CompareData(bytesAt(c), pattern, mask)) return c;
            hits &= hits - 1;
        }
        a += 32;
        p1 += 32;
        p2 += 32;
    }
    while (end - a >= 16) {
        uint32_t hits = uint32_t(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p1)), b1),
                          _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p2)), b2))));
        while (hits) {
            const uintptr_t c = a + uintptr_t(__builtin_ctz(hits));
            if (tsh_i_CompareData(bytesAt(c), pattern, mask)) return c;
            hits &= hits - 1;
        }
        a += 16;
        p1 += 16;
        p2 += 16;
    }
    return findPlain(a, end, pattern, mask);
}

#endif  // VESK_SCAN_X86

// ---- many rows ----

constexpr int kWindow = 3;
constexpr int kBuckets = 8;
// A window that tells less than this (eighths of a bit) would let through so
// many positions that the row is better searched on its own.
constexpr int kWeakWindow = 96;

struct RowState {
    const unsigned char* pattern;
    const char* mask;
    uintptr_t end;   // candidates base <= a < end
    int window;      // first position of the window
    int bucket;      // -1: not in the tables
    bool looking;
};

// Rarity of the three bytes at k, by the pairs where two literals touch.
int windowRarity(const unsigned char* p, const char* m, int k) {
    int score = 0;
    for (int j = 0; j < kWindow; ++j) {
        if (m[k + j] != 'x') continue;
        if (j > 0 && m[k + j - 1] == 'x')
            score += pairRarity(p[k + j - 1], p[k + j]) - kByteRarity[p[k + j - 1]];
        else
            score += kByteRarity[p[k + j]];
    }
    return score;
}

struct Tables {
    // lo[j][n]: the buckets whose rows allow low nibble n at window byte j.
    alignas(32) unsigned char lo[kWindow][32];
    alignas(32) unsigned char hi[kWindow][32];
};

void buildTables(Tables& t, const RowState* rows, size_t count) {
    memset(&t, 0, sizeof t);
    for (size_t r = 0; r < count; ++r) {
        if (!rows[r].looking || rows[r].bucket < 0) continue;
        const unsigned char bit = static_cast<unsigned char>(1u << rows[r].bucket);
        for (int j = 0; j < kWindow; ++j) {
            const int at = rows[r].window + j;
            for (int n = 0; n < 16; ++n) {
                const bool any = rows[r].mask[at] != 'x';
                if (any || (rows[r].pattern[at] & 15) == n) t.lo[j][n] |= bit;
                if (any || (rows[r].pattern[at] >> 4) == n) t.hi[j][n] |= bit;
            }
        }
    }
    // The same sixteen entries in both lanes, as the shuffles work per lane.
    for (int j = 0; j < kWindow; ++j) {
        memcpy(t.lo[j] + 16, t.lo[j], 16);
        memcpy(t.hi[j] + 16, t.hi[j], 16);
    }
}

// Puts each row into the bucket where it widens the allowed nibble sets the
// least, so rows with like windows share a bucket.
void assignBuckets(RowState* rows, size_t count) {
    uint16_t lo[kBuckets][kWindow] = {}, hi[kBuckets][kWindow] = {};
    for (size_t r = 0; r < count; ++r) {
        if (rows[r].bucket < 0) continue;
        uint16_t rl[kWindow], rh[kWindow];
        for (int j = 0; j < kWindow; ++j) {
            const int at = rows[r].window + j;
            const bool any = rows[r].mask[at] != 'x';
            rl[j] = any ? 0xFFFF : uint16_t(1u << (rows[r].pattern[at] & 15));
            rh[j] = any ? 0xFFFF : uint16_t(1u << (rows[r].pattern[at] >> 4));
        }
        int best = 0, bestCost = 1 << 30;
        for (int b = 0; b < kBuckets; ++b) {
            int cost = 0;
            for (int j = 0; j < kWindow; ++j) {
                cost += __builtin_popcount(lo[b][j] | rl[j]) * __builtin_popcount(hi[b][j] | rh[j]) -
                        __builtin_popcount(lo[b][j]) * __builtin_popcount(hi[b][j]);
            }
            if (cost < bestCost) {
                bestCost = cost;
                best = b;
            }
        }
        rows[r].bucket = best;
        for (int j = 0; j < kWindow; ++j) {
            lo[best][j] |= rl[j];
            hi[best][j] |= rh[j];
        }
    }
}

// The rows of the buckets in `buckets` that still look and match with
// their window at q get their result; true when the tables must change.
VESK_READS_IMAGE bool verifyAt(uintptr_t q, unsigned buckets, uintptr_t base, RowState* rows, size_t count,
                               uintptr_t* results) {
    bool found = false;
    for (size_t r = 0; r < count; ++r) {
        RowState& row = rows[r];
        if (!row.looking || row.bucket < 0 || !(buckets >> row.bucket & 1)) continue;
        if (q < base + uintptr_t(row.window)) continue;
        const uintptr_t a = q - uintptr_t(row.window);
        if (a >= row.end) continue;
        if (tsh_i_CompareData(bytesAt(a), row.pattern, row.mask)) {
            results[r] = a;
            row.looking = false;
            found = true;
        }
    }
    return found;
}

bool anyInTables(const RowState* rows, size_t count) {
    for (size_t r = 0; r < count; ++r)
        if (rows[r].looking && rows[r].bucket >= 0) return true;
    return false;
}

// The end of the window positions that any row in the tables still needs.
uintptr_t windowEnd(const RowState* rows, size_t count) {
    uintptr_t end = 0;
    for (size_t r = 0; r < count; ++r)
        if (rows[r].looking && rows[r].bucket >= 0 && rows[r].end + uintptr_t(rows[r].window) > end)
            end = rows[r].end + uintptr_t(rows[r].window);
    return end;
}

VESK_READS_IMAGE unsigned bucketsAt(const Tables& t, uintptr_t q) {
    unsigned m = 0xFF;
    for (int j = 0; j < kWindow; ++j) {
        const unsigned char v = bytesAt(q)[j];
        m &= t.lo[j][v & 15] & t.hi[j][v >> 4];
    }
    return m;
}

// Positions base <= q < (window end), one by one; the reference for the
// vector loop, and its tail.
VESK_READS_IMAGE void windowsPlain(uintptr_t q, uintptr_t base, RowState* rows, size_t count, uintptr_t* results,
                                   Tables& t) {
    uintptr_t end = windowEnd(rows, count);
    for (; q < end; ++q) {
        const unsigned m = bucketsAt(t, q);
        if (m && verifyAt(q, m, base, rows, count, results)) {
            if (!anyInTables(rows, count)) return;
            buildTables(t, rows, count);
            end = windowEnd(rows, count);
        }
    }
}

#if VESK_SCAN_X86

// The buckets that the 32 positions at p pass, as one byte each.
#define VESK_WINDOW_BUCKETS(p)                                                                                   \
    _mm256_and_si256(                                                                                            \
        _mm256_and_si256(_mm256_and_si256(WINDOW_LO(lo0, (p)), WINDOW_HI(hi0, (p))),                             \
                         _mm256_and_si256(WINDOW_LO(lo1, (p) + 1), WINDOW_HI(hi1, (p) + 1))),                    \
        _mm256_and_si256(WINDOW_LO(lo2, (p) + 2), WINDOW_HI(hi2, (p) + 2)))
#define WINDOW_LOAD(p) _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))
#define WINDOW_LO(table, p) _mm256_shuffle_epi8(table, _mm256_and_si256(WINDOW_LOAD(p), nibble))
#define WINDOW_HI(table, p) \
    _mm256_shuffle_epi8(table, _mm256_and_si256(_mm256_srli_epi16(WINDOW_LOAD(p), 4), nibble))

__attribute__((target("avx2"))) VESK_READS_IMAGE void windowsAvx2(uintptr_t base, RowState* rows, size_t count,
                                                                  uintptr_t* results) {
    Tables t;
    buildTables(t, rows, count);
    uintptr_t end = windowEnd(rows, count);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i zero = _mm256_setzero_si256();
    // Named one by one so that all six stay in registers.
#define VESK_LOAD_TABLES()                                                  \
    lo0 = _mm256_load_si256(reinterpret_cast<const __m256i*>(t.lo[0])); \
    lo1 = _mm256_load_si256(reinterpret_cast<const __m256i*>(t.lo[1])); \
    lo2 = _mm256_load_si256(reinterpret_cast<const __m256i*>(t.lo[2])); \
    hi0 = _mm256_load_si256(reinterpret_cast<const __m256i*>(t.hi[0])); \
    hi1 = _mm256_load_si256(reinterpret_cast<const __m256i*>(t.hi[1])); \
    hi2 = _mm256_load_si256(reinterpret_cast<const __m256i*>(t.hi[2]))
    __m256i lo0, lo1, lo2, hi0, hi1, hi2;
    VESK_LOAD_TABLES();
    uintptr_t q = base;
    while (end > q && end - q >= 64) {
        const unsigned char* p = bytesAt(q);
        const __m256i m0 = VESK_WINDOW_BUCKETS(p);
        const __m256i m1 = VESK_WINDOW_BUCKETS(p + 32);
        const __m256i any = _mm256_or_si256(m0, m1);
        if (!_mm256_testz_si256(any, any)) {
            alignas(32) unsigned char buckets[64];
            _mm256_store_si256(reinterpret_cast<__m256i*>(buckets), m0);
            _mm256_store_si256(reinterpret_cast<__m256i*>(buckets + 32), m1);
            uint64_t hits = ~(uint64_t(uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(m0, zero)))) |
                              uint64_t(uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(m1, zero)))) << 32);
            bool changed = false;
            while (hits) {
                const int i = __builtin_ctzll(hits);
                hits &= hits - 1;
                if (verifyAt(q + uintptr_t(i), buckets[i], base, rows, count, results)) changed = true;
            }
            if (changed) {
                if (!anyInTables(rows, count)) return;
                buildTables(t, rows, count);
                VESK_LOAD_TABLES();
                end = windowEnd(rows, count);
            }
        }
        q += 64;
    }
    windowsPlain(q, base, rows, count, results, t);
}

#undef VESK_WINDOW_BUCKETS
#undef VESK_LOAD_TABLES
#undef WINDOW_LOAD
#undef WINDOW_LO
#undef WINDOW_HI

#endif  // VESK_SCAN_X86

// Rows that are left to be searched one by one, a chunk at a time, so that
// each chunk is read from memory once for all of them.
void rowsByChunks(Isa isa, uintptr_t base, RowState* rows, size_t count, uintptr_t* results, bool inTables) {
    constexpr uintptr_t kChunk = 64 * 1024;
    uintptr_t last = 0;
    for (size_t r = 0; r < count; ++r)
        if (rows[r].looking && (rows[r].bucket >= 0) == inTables && rows[r].end > last) last = rows[r].end;
    for (uintptr_t from = base, to; from < last; from = to) {
        to = last - from > kChunk ? from + kChunk : last;
        bool more = false;
        for (size_t r = 0; r < count; ++r) {
            RowState& row = rows[r];
            if (!row.looking || (row.bucket >= 0) != inTables || row.end <= from) continue;
            const uintptr_t stop = row.end < to ? row.end : to;
            const uintptr_t a = find(isa, from, stop - from, row.pattern, row.mask);
            if (a) {
                results[r] = a;
                row.looking = false;
            } else if (row.end > to) {
                more = true;
            }
        }
        if (!more) break;
    }
}

}  // namespace

Isa bestIsa() {
#if VESK_SCAN_X86
    static const Isa best = __builtin_cpu_supports("avx2")   ? Isa::Avx2
                            : __builtin_cpu_supports("sse2") ? Isa::Sse2
                                                             : Isa::Plain;
    return best;
#else
    return Isa::Plain;
#endif
}

uintptr_t find(Isa isa, uintptr_t start, uintptr_t count, const unsigned char* pattern, const char* mask) {
    if (!pattern || !mask) return 0;
    const uintptr_t end = start + count;
    if (end <= start) return 0;  // no candidate, also when start + count wraps
#if VESK_SCAN_X86
    if (isa != Isa::Plain && count >= 16) {
        const Anchors an = chooseAnchors(pattern, mask, strlen(mask));
        if (an.first >= 0) {
            if (isa == Isa::Avx2) return findAvx2(start, end, pattern, mask, an);
            return findSse2(start, end, pattern, mask, an);
        }
    }
#else
    (void)isa;
#endif
    return findPlain(start, end, pattern, mask);
}

void findMany(Isa isa, uintptr_t base, uintptr_t size, const Row* rows, size_t count, uintptr_t* results) {
    if (count == 0) return;
    auto* state = static_cast<RowState*>(calloc(count, sizeof(RowState)));
    if (!state) {
        for (size_t r = 0; r < count; ++r) {
            results[r] = 0;
            if (!rows[r].pattern || !rows[r].mask) continue;
            const size_t length = strlen(rows[r].mask);
            if (size > length) results[r] = find(isa, base, size - length, rows[r].pattern, rows[r].mask);
        }
        return;
    }
    bool windows = false, alone = false;
    for (size_t r = 0; r < count; ++r) {
        results[r] = 0;
        RowState& row = state[r];
        row.pattern = rows[r].pattern;
        row.mask = rows[r].mask;
        row.bucket = -1;
        row.looking = false;
        if (!row.pattern || !row.mask) continue;
        const size_t length = strlen(row.mask);
        if (size <= length || base + (size - length) <= base) continue;
        row.end = base + (size - length);
        row.looking = true;
        if (isa != Isa::Avx2 || length < size_t(kWindow)) {
            alone = true;
            continue;
        }
        int best = -1, bestScore = -1;
        for (size_t k = 0; k + kWindow <= length; ++k) {
            const int s = windowRarity(row.pattern, row.mask, int(k));
            if (s > bestScore) {
                bestScore = s;
                best = int(k);
            }
        }
        if (bestScore < kWeakWindow) {
            alone = true;
            continue;
        }
        row.window = best;
        row.bucket = 0;  // in the tables; the bucket comes next
        windows = true;
    }
#if VESK_SCAN_X86
    if (windows) {
        assignBuckets(state, count);
        windowsAvx2(base, state, count, results);
    }
#else
    (void)windows;
#endif
    if (alone) rowsByChunks(isa, base, state, count, results, false);
    free(state);
}

}  // namespace vesk::scan
