// Image bounds, signature text and the exported scans. The search itself is
// scan_engine.cpp.
#include "scan/scanner.h"

#include <stdlib.h>
#include <string.h>

#include "platform/platform.h"
#include "scan/scan_engine.h"

uint32_t ImageBase = 0;
uint32_t ImageSize = 0;

// Bounds that cannot be had, or that do not fit 32 bits, leave both variables
// as they were; a first load then has ImageSize 0, and every scan of an image
// of size 0 reports no match.
void tsh_i_InitScanner(void) {
    uintptr_t base = 0, size = 0;
    if (!vesk_i_PlatformImageBounds(&base, &size)) return;
    if (uint64_t(base) + uint64_t(size) > uint64_t(UINT32_MAX) + 1) return;
    ImageBase = uint32_t(base);
    ImageSize = uint32_t(size);
}

// Both buffers get one byte per position and the closing byte. When either
// allocation fails, both outputs are null and every scan with them matches
// nothing. A null text converts to nothing in the same way.
void tsh_i_PatternTextToCode(const char* text, unsigned char** pattern, char** mask) {
    if (pattern) *pattern = nullptr;
    if (mask) *mask = nullptr;
    if (!text || !pattern || !mask) return;
    size_t positions = 1;
    for (const char* c = text; *c; ++c)
        if (*c == ' ') ++positions;
    auto* p = static_cast<unsigned char*>(malloc(positions + 1));
    auto* m = static_cast<char*>(malloc(positions + 1));
    if (!p || !m) {
        free(p);
        free(m);
        return;
    }
    // Unsigned, so that a long token wraps instead of overflowing; only its
    // low eight bits are kept.
    uint32_t value = 0;
    bool wildcard = false;
    size_t at = 0;
    auto emit = [&] {
        p[at] = wildcard ? 0 : static_cast<unsigned char>(value);
        m[at] = wildcard ? '?' : 'x';
        ++at;
        value = 0;
        wildcard = false;
    };
    for (const char* c = text; *c; ++c) {
        const unsigned char ch = static_cast<unsigned char>(*c);
        if (ch == '?')
            wildcard = true;
        else if (ch >= '0' && ch <= '9')
            value = value * 16 + (ch - '0');
        else if (ch >= 'A' && ch <= 'F')
            value = value * 16 + (ch - 'A' + 10);
        else if (ch >= 'a' && ch <= 'f')
            value = value * 16 + (ch - 'a' + 10);
        else if (ch == ' ')
            emit();
    }
    emit();
    p[at] = 0;
    m[at] = 0;
    *pattern = p;
    *mask = m;
}

__attribute__((no_sanitize("address"))) bool tsh_i_CompareData(const unsigned char* data,
                                                               const unsigned char* pattern, const char* mask) {
    if (!pattern || !mask) return false;
    for (; *mask; ++mask, ++data, ++pattern)
        if (*mask == 'x' && *data != *pattern) return false;
    return true;
}

uintptr_t tsh_i_FindPattern(uintptr_t start, uintptr_t count, const unsigned char* pattern, const char* mask) {
    return vesk::scan::find(vesk::scan::bestIsa(), start, count, pattern, mask);
}

uintptr_t tsh_ScanCode(const unsigned char* pattern, const char* mask) {
    if (!pattern || !mask) return 0;
    const size_t length = strlen(mask);
    // A mask at least as long as the image matches nothing; ImageSize - length
    // must not wrap.
    if (ImageSize <= length) return 0;
    return tsh_i_FindPattern(ImageBase, ImageSize - length, pattern, mask);
}

uintptr_t tsh_ScanText(const char* text) {
    unsigned char* pattern = nullptr;
    char* mask = nullptr;
    tsh_i_PatternTextToCode(text, &pattern, &mask);
    const uintptr_t found = tsh_ScanCode(pattern, mask);
    free(pattern);
    free(mask);
    return found;
}

void tsh_i_ScanTextMany(const char* const* texts, uint32_t count, uintptr_t* results) {
    if (!results || count == 0) return;
    if (!texts) {
        for (uint32_t i = 0; i < count; ++i) results[i] = 0;
        return;
    }
    auto* rows = static_cast<vesk::scan::Row*>(calloc(count, sizeof(vesk::scan::Row)));
    if (!rows) {
        // No room to scan them together: one at a time gives the same results.
        for (uint32_t i = 0; i < count; ++i) results[i] = tsh_ScanText(texts[i]);
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        unsigned char* pattern = nullptr;
        char* mask = nullptr;
        tsh_i_PatternTextToCode(texts[i], &pattern, &mask);
        rows[i] = {pattern, mask};
    }
    vesk::scan::findMany(vesk::scan::bestIsa(), ImageBase, ImageSize, rows, count, results);
    for (uint32_t i = 0; i < count; ++i) {
        free(const_cast<unsigned char*>(rows[i].pattern));
        free(const_cast<char*>(rows[i].mask));
    }
    free(rows);
}
