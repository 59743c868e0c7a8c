// Any bytes as signature text, then the converted pattern searched for in a
// buffer taken from the rest of the input: every path must give what a
// plain loop gives, and none may read past the buffer (it ends at a
// PROT_NONE page, since the scan functions are not instrumented).
//
// Input: the text, a NUL byte, the buffer. Without a NUL the whole input is
// the text and the buffer too.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "scan/scan_engine.h"
#include "scan/scanner.h"

namespace {

using vesk::scan::Isa;

constexpr size_t kMaxBuffer = 8192;

#define CHECK(c) \
    do {         \
        if (!(c)) __builtin_trap(); \
    } while (0)

// A buffer that ends where an unreadable page begins.
unsigned char* guardedEnd() {
    static unsigned char* end = [] {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        const size_t body = (kMaxBuffer + page - 1) / page * page;
        void* m = mmap(nullptr, body + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
        CHECK(m != MAP_FAILED);
        auto* p = static_cast<unsigned char*>(m);
        mprotect(p + body, page, PROT_NONE);
        return p + body;
    }();
    return end;
}

uintptr_t reference(uintptr_t start, uintptr_t count, const unsigned char* pattern, const char* mask, size_t n) {
    for (uintptr_t a = start; a < start + count; ++a) {
        const auto* d = reinterpret_cast<const unsigned char*>(a);
        size_t i = 0;
        while (i < n && (mask[i] != 'x' || d[i] == pattern[i])) ++i;
        if (i == n) return a;
    }
    return 0;
}

void searchAll(const unsigned char* pattern, const char* mask, size_t n, uintptr_t base, size_t size) {
    const uintptr_t want = size > n ? reference(base, size - n, pattern, mask, n) : 0;
    CHECK(tsh_ScanCode(pattern, mask) == want);
    for (Isa isa : {Isa::Plain, Isa::Sse2, Isa::Avx2}) {
        if (isa == Isa::Avx2 && !__builtin_cpu_supports("avx2")) continue;
        if (size > n) CHECK(vesk::scan::find(isa, base, size - n, pattern, mask) == want);
        // With a fixed row beside it, so that the shared tables hold two rows.
        const unsigned char other[] = {0x8B, 0xEC, 0x55};
        const vesk::scan::Row rows[2] = {{pattern, mask}, {other, "xxx"}};
        uintptr_t got[2] = {1, 1};
        vesk::scan::findMany(isa, base, size, rows, 2, got);
        CHECK(got[0] == want);
        CHECK(got[1] == (size > 3 ? reference(base, size - 3, other, "xxx", 3) : 0));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t textLength = nul ? size_t(nul - data) : size;
    char* text = static_cast<char*>(std::malloc(textLength + 1));
    std::memcpy(text, data, textLength);
    text[textLength] = 0;

    unsigned char* pattern = nullptr;
    char* mask = nullptr;
    tsh_i_PatternTextToCode(text, &pattern, &mask);
    CHECK(pattern && mask);
    size_t spaces = 0;
    for (size_t i = 0; i < textLength; ++i) spaces += text[i] == ' ';
    const size_t n = std::strlen(mask);
    CHECK(n == spaces + 1);
    // Exactly one byte per position and the closing byte (ASan reports the
    // requested size).
    CHECK(malloc_usable_size(pattern) == spaces + 2 && malloc_usable_size(mask) == spaces + 2);
    CHECK(pattern[n] == 0);
    for (size_t i = 0; i < n; ++i) CHECK(mask[i] == 'x' || (mask[i] == '?' && pattern[i] == 0));

    const uint8_t* bytes = nul ? nul + 1 : data;
    size_t bufferSize = nul ? size - textLength - 1 : size;
    if (bufferSize > kMaxBuffer) bufferSize = kMaxBuffer;
    unsigned char* buffer = guardedEnd() - bufferSize;
    std::memcpy(buffer, bytes, bufferSize);

    const uint32_t savedBase = ImageBase, savedSize = ImageSize;
    ImageBase = uint32_t(reinterpret_cast<uintptr_t>(buffer));
    ImageSize = uint32_t(bufferSize);
    CHECK(tsh_ScanText(text) == (bufferSize > n ? reference(ImageBase, bufferSize - n, pattern, mask, n) : 0));
    searchAll(pattern, mask, n, ImageBase, bufferSize);
    // Any other mask character is a wildcard too: each '?' becomes some
    // other byte of the input.
    for (size_t i = 0; i < n; ++i) {
        if (mask[i] != '?') continue;
        char c = bufferSize ? char(bytes[i % bufferSize]) : '.';
        mask[i] = c == 'x' || c == 0 ? '.' : c;
    }
    searchAll(pattern, mask, n, ImageBase, bufferSize);
    for (size_t a = 0; a + n <= bufferSize && a < 64; ++a) {
        const bool want = reference(uintptr_t(buffer + a), 1, pattern, mask, n) != 0;
        CHECK(tsh_i_CompareData(buffer + a, pattern, mask) == want);
    }
    ImageBase = savedBase;
    ImageSize = savedSize;

    std::free(pattern);
    std::free(mask);
    std::free(text);
    return 0;
}
