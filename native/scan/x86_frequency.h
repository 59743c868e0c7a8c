// Rarity of bytes and byte pairs in x86 code, for choosing the anchors of a
// pattern (x86_frequency.cpp says how the table was made).
#pragma once

#include <stdint.h>

namespace vesk::scan {

// -log2 of the frequency, in eighths of a bit: higher is rarer.
extern const unsigned char kByteRarity[256];

struct CommonPair {
    uint16_t pair;  // first byte << 8 | second byte
    unsigned char rarity;
};
constexpr int kCommonPairCount = 512;
// Sorted by pair.
extern const CommonPair kCommonPairs[kCommonPairCount];
// What every pair that is not listed counts as at least.
extern const unsigned char kUncommonPairRarity;

}  // namespace vesk::scan
