// Writing into the host's code.
//
// When the protection of a range cannot be changed, the writing operations
// leave it untouched instead of faulting on a read-only page; nothing is
// reported, as for every other case here. tsh_HookFunction changes no
// protection itself: its caller makes the six bytes writable first.
#include "scan/patch.h"

#include <stdlib.h>
#include <string.h>

#include "host/binding.h"
#include "platform/platform.h"
#include "scan/scan_engine.h"
#include "scan/scanner.h"

namespace {

// Byte by byte through a volatile pointer: the target is code or host data,
// which neither a memcpy call nor AddressSanitizer's checks should touch.
__attribute__((no_sanitize("address"))) void store(uintptr_t address, const unsigned char* bytes,
                                                   uint32_t length) {
    auto* to = reinterpret_cast<volatile unsigned char*>(address);
    for (uint32_t i = 0; i < length; ++i) to[i] = bytes[i];
}

__attribute__((no_sanitize("address"))) unsigned char load(uintptr_t address) {
    return *reinterpret_cast<const volatile unsigned char*>(address);
}

void littleEndian(uint32_t value, unsigned char* out) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

void tsh_DeprotectAddress(uint32_t length, uintptr_t address) { vesk_i_PlatformMakeWritable(address, length); }

void tsh_PatchBytes(uint32_t length, uintptr_t address, const unsigned char* bytes) {
    if (!bytes && length) return;
    if (!vesk_i_PlatformMakeWritable(address, length)) return;
    store(address, bytes, length);
}

void tsh_PatchByte(uintptr_t address, unsigned char value) { tsh_PatchBytes(1, address, &value); }

void tsh_ReplaceInt(uintptr_t address, int value) {
    unsigned char bytes[4];
    littleEndian(static_cast<uint32_t>(value), bytes);
    tsh_PatchBytes(4, address, bytes);
}

int tsh_i_CallOffset(uintptr_t site, uintptr_t target) {
    return static_cast<int>(static_cast<uint32_t>(target) - static_cast<uint32_t>(site) - 4u);
}

void tsh_i_ReplaceCall(uintptr_t site, uintptr_t target) { tsh_ReplaceInt(site, tsh_i_CallOffset(site, target)); }

void tsh_i_PatchCopy(uintptr_t address, uintptr_t source, uint32_t length) {
    for (uint32_t i = 0; i < length; ++i) tsh_PatchByte(address + i, load(source + i));
}

void tsh_HookFunction(uintptr_t function, uintptr_t target, unsigned char* saved) {
    if (saved)
        for (int i = 0; i < 6; ++i) saved[i] = load(function + i);
    unsigned char hook[6] = {0xE9, 0, 0, 0, 0, 0xC3};
    littleEndian(static_cast<uint32_t>(target) - static_cast<uint32_t>(function) - 5u, hook + 1);
    store(function, hook, 6);
}

void tsh_UnhookFunction(uintptr_t function, const unsigned char* saved) {
    if (saved) tsh_i_PatchCopy(function, reinterpret_cast<uintptr_t>(saved), 6);
}

// A candidate is compared only where both its replacement and its whole mask
// lie inside the image, before the image's last byte as for tsh_ScanCode;
// the bound is taken from the longer of the two, so a mask longer than the
// replacement never reads past the image.
uint32_t tsh_PatchAllMatchesCode(uint32_t length, const unsigned char* pattern, const char* mask,
                                 const unsigned char* replacement, bool log) {
    if (!pattern || !mask || (!replacement && length)) return 0;
    const size_t maskLength = strlen(mask);
    uint32_t count = 0;
    uintptr_t candidate = ImageBase;
    for (;;) {
        // Recomputed every step, as the image bounds could move under us.
        const size_t reach = maskLength > length ? maskLength : length;
        if (ImageSize <= reach) break;
        const uintptr_t bound = uintptr_t(ImageBase) + (ImageSize - reach);
        if (candidate >= bound) break;
        const uintptr_t found =
            vesk::scan::find(vesk::scan::bestIsa(), candidate, bound - candidate, pattern, mask);
        if (!found) break;
        if (log && tsh_GrixPrintf) HOST_PRINTF("OrvelGrixHooks: Patching call at %08x", unsigned(found));
        ++count;
        tsh_DeprotectAddress(length, found);
        for (uint32_t i = 0; i < length; ++i) tsh_PatchByte(found + i, replacement[i]);
        candidate = found + 1;
    }
    return count;
}

uint32_t tsh_PatchAllMatchesHex(uint32_t length, const char* text, const unsigned char* replacement, bool log) {
    unsigned char* pattern = nullptr;
    char* mask = nullptr;
    tsh_i_PatternTextToCode(text, &pattern, &mask);
    const uint32_t count = tsh_PatchAllMatchesCode(length, pattern, mask, replacement, log);
    free(pattern);
    free(mask);
    return count;
}
