// The scanner: signature text, the image bounds, and every search path
// against a plain loop over the same bytes.
#include "scan/scanner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host/binding.h"
#include "scan/scan_engine.h"
#include "test_memory.h"

using vesk::scan::Isa;

namespace {

// An image of `size` bytes below 4 GiB, flush against a PROT_NONE page on
// one side, so that a read past its end (or before its start) faults.
// ImageBase and ImageSize point at it while it lives.
class FakeImage {
public:
    enum Guard { AfterEnd, BeforeStart };

    explicit FakeImage(size_t size, Guard guard = AfterEnd) : size_(size) {
        const size_t page = vesk::test::pageSize();
        const size_t body = (size + page - 1) / page * page + page;
        mapped_ = body + 2 * page;
        map_ = vesk::test::mapLow(mapped_);
        vesk::test::guard(map_, page);
        vesk::test::guard(map_ + page + body, page);
        data_ = guard == AfterEnd ? map_ + page + body - size : map_ + page;
        savedBase_ = ImageBase;
        savedSize_ = ImageSize;
        ImageBase = uint32_t(base());
        ImageSize = uint32_t(size);
    }
    ~FakeImage() {
        vesk::test::unmap(map_, mapped_);
        ImageBase = savedBase_;
        ImageSize = savedSize_;
    }
    FakeImage(const FakeImage&) = delete;
    FakeImage& operator=(const FakeImage&) = delete;

    unsigned char* data() { return data_; }
    uintptr_t base() const { return reinterpret_cast<uintptr_t>(data_); }
    size_t size() const { return size_; }
    void put(size_t at, const std::vector<unsigned char>& bytes) { std::memcpy(data_ + at, bytes.data(), bytes.size()); }

private:
    size_t size_, mapped_;
    unsigned char* map_;
    unsigned char* data_;
    uint32_t savedBase_, savedSize_;
};

struct Converted {
    std::vector<unsigned char> pattern;
    std::string mask;
};

Converted convert(const char* text) {
    unsigned char* p = nullptr;
    char* m = nullptr;
    tsh_i_PatternTextToCode(text, &p, &m);
    Converted c;
    if (m) {
        c.mask = m;
        c.pattern.assign(p, p + c.mask.size());
    }
    std::free(p);
    std::free(m);
    return c;
}

// The rule the fast paths must reproduce, written out independently.
uintptr_t reference(uintptr_t start, uintptr_t count, const unsigned char* pattern, const char* mask) {
    const size_t n = std::strlen(mask);
    for (uintptr_t a = start; a < start + count; ++a) {
        const auto* d = reinterpret_cast<const unsigned char*>(a);
        size_t i = 0;
        while (i < n && (mask[i] != 'x' || d[i] == pattern[i])) ++i;
        if (i == n) return a;
    }
    return 0;
}

uintptr_t referenceScan(const unsigned char* pattern, const char* mask) {
    const size_t n = std::strlen(mask);
    return ImageSize > n ? reference(ImageBase, ImageSize - n, pattern, mask) : 0;
}

const Isa kIsas[] = {Isa::Plain, Isa::Sse2, Isa::Avx2};

bool runs(Isa isa) { return isa != Isa::Avx2 || __builtin_cpu_supports("avx2"); }

const char* name(Isa isa) { return isa == Isa::Plain ? "plain" : isa == Isa::Sse2 ? "sse2" : "avx2"; }

// The binding table's nineteen signatures.
const char* const* const kSignatures = tsf_i_SignatureTexts();

// Bytes that look like 32-bit code to the anchors: the commonest opcode and
// operand bytes, so that anchor pairs and partial matches are frequent.
void fillCodeLike(unsigned char* at, size_t n, std::mt19937& rng) {
    static const unsigned char common[] = {0x8B, 0x55, 0x89, 0x24, 0x00, 0xFF, 0xE8, 0x44, 0x45, 0xEC, 0x83, 0x04};
    for (size_t i = 0; i < n; ++i) at[i] = common[rng() % sizeof common];
}

void fillRandom(unsigned char* at, size_t n, std::mt19937& rng) {
    for (size_t i = 0; i < n; ++i) at[i] = static_cast<unsigned char>(rng());
}

// Writes a signature's bytes at `at`, its wildcards as random bytes.
void place(FakeImage& img, size_t at, const char* text, std::mt19937& rng) {
    const Converted c = convert(text);
    for (size_t i = 0; i < c.mask.size(); ++i)
        img.data()[at + i] = c.mask[i] == 'x' ? c.pattern[i] : static_cast<unsigned char>(rng());
}

TEST(SignatureText, ConvertsAsTheTableSays) {
    struct Case {
        const char* text;
        std::vector<unsigned char> pattern;
        const char* mask;
    };
    const Case cases[] = {
        {"8B 44 24 04 56 57 8B F9", {0x8B, 0x44, 0x24, 0x04, 0x56, 0x57, 0x8B, 0xF9}, "xxxxxxxx"},
        {"83 EC 0C 80 3D ? ? ? ? ?", {0x83, 0xEC, 0x0C, 0x80, 0x3D, 0, 0, 0, 0, 0}, "xxxxx?????"},
        {"83 ec 0c 80 3d ? ? ? ? ?", {0x83, 0xEC, 0x0C, 0x80, 0x3D, 0, 0, 0, 0, 0}, "xxxxx?????"},
        {"8B  EC", {0x8B, 0x00, 0xEC}, "xxx"},
        {"8B EC ", {0x8B, 0xEC, 0x00}, "xxx"},
        {"", {0x00}, "x"},
        {"ABC", {0xBC}, "x"},
        {"?A", {0x00}, "?"},
        {"A?", {0x00}, "?"},
        {"8B,EC", {0xEC}, "x"},
        // A long token keeps its low eight bits; bytes above 0x7F are skipped.
        {"123456789ABCDEF0F1", {0xF1}, "x"},
        {"\x80\xff" "8B \xc3?", {0x8B, 0x00}, "x?"},
        {"\t8B\n", {0x8B}, "x"},
    };
    for (const Case& c : cases) {
        const Converted got = convert(c.text);
        EXPECT_EQ(got.mask, c.mask) << '"' << c.text << '"';
        EXPECT_EQ(got.pattern, c.pattern) << '"' << c.text << '"';
    }
}

TEST(SignatureText, NullTextGivesNoBuffersAndNoMatch) {
    unsigned char* p = reinterpret_cast<unsigned char*>(1);
    char* m = reinterpret_cast<char*>(1);
    tsh_i_PatternTextToCode(nullptr, &p, &m);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(m, nullptr);
    FakeImage img(64);
    EXPECT_EQ(tsh_ScanCode(nullptr, nullptr), 0u);
    EXPECT_EQ(tsh_ScanText(nullptr), 0u);
    EXPECT_FALSE(tsh_i_CompareData(img.data(), nullptr, nullptr));
}

TEST(Compare, ReadsOnlyLiteralPositions) {
    // The data ends at the guard page: a wildcard at the last position is not read.
    FakeImage img(2);
    img.put(0, {0x8B, 0xEC});
    const unsigned char pattern[] = {0x8B, 0xEC, 0x99};
    EXPECT_TRUE(tsh_i_CompareData(img.data(), pattern, "xx?"));
    EXPECT_TRUE(tsh_i_CompareData(img.data(), pattern, "x"));
    EXPECT_TRUE(tsh_i_CompareData(img.data(), pattern, ""));
    EXPECT_FALSE(tsh_i_CompareData(img.data() + 1, pattern, "x"));
    // The mismatch at the first position ends the walk before the guard page.
    EXPECT_FALSE(tsh_i_CompareData(img.data() + 1, pattern, "xxxxxxxx"));
}

TEST(ScanCode, EdgesOfTheImage) {
    std::mt19937 rng(7);
    struct Case {
        const char* what;
        size_t size;
        std::vector<size_t> at;  // where the bytes 5A A5 5A C3 are written
        const char* mask;
        long expect;  // offset of the match, or -1
    };
    const Case cases[] = {
        {"lowest of two", 300, {200, 70}, "xxxx", 70},
        {"at the first byte", 300, {0}, "xxxx", 0},
        {"last byte is the image's last", 300, {296}, "xxxx", -1},
        {"one byte before the end", 300, {295}, "xxxx", 295},
        {"other mask characters are wildcards", 300, {40}, "x.Zx", 40},
        {"wildcard at the last position", 300, {296}, "xxx?", -1},
        {"image exactly as long as the mask", 4, {0}, "xxxx", -1},
        {"image one longer than the mask", 5, {0}, "xxxx", 0},
        {"image shorter than the mask", 3, {}, "xxxx", -1},
        {"no literal byte", 300, {}, "????", 0},
        {"empty mask", 300, {}, "", 0},
        {"empty mask, image of one byte", 1, {}, "", 0},
        {"empty mask, image of size 0", 0, {}, "", -1},
        {"image of size 0", 0, {}, "xxxx", -1},
    };
    const unsigned char pattern[] = {0x5A, 0xA5, 0x5A, 0xC3};
    for (const Case& c : cases) {
        for (auto guard : {FakeImage::AfterEnd, FakeImage::BeforeStart}) {
            FakeImage img(c.size, guard);
            // Bytes that share no literal with the pattern.
            for (size_t i = 0; i < c.size; ++i) img.data()[i] = static_cast<unsigned char>(0x10 + rng() % 0x40);
            for (size_t at : c.at) img.put(at, {pattern, pattern + 4});
            const uintptr_t want = c.expect < 0 ? 0 : img.base() + uintptr_t(c.expect);
            EXPECT_EQ(tsh_ScanCode(pattern, c.mask), want) << c.what;
            for (Isa isa : kIsas) {
                if (!runs(isa) || c.size <= std::strlen(c.mask)) continue;
                EXPECT_EQ(vesk::scan::find(isa, img.base(), c.size - std::strlen(c.mask), pattern, c.mask), want)
                    << c.what << " " << name(isa);
            }
        }
    }
}

TEST(FindPattern, CountBoundsTheCandidates) {
    FakeImage img(64);
    std::memset(img.data(), 0x90, 64);
    img.put(10, {0x8B, 0xEC});
    const unsigned char p[] = {0x8B, 0xEC};
    EXPECT_EQ(tsh_i_FindPattern(img.base(), 11, p, "xx"), img.base() + 10);
    EXPECT_EQ(tsh_i_FindPattern(img.base(), 10, p, "xx"), 0u);
    EXPECT_EQ(tsh_i_FindPattern(img.base() + 10, 1, p, "xx"), img.base() + 10);
    EXPECT_EQ(tsh_i_FindPattern(img.base(), 0, p, "xx"), 0u);
    // start + count wraps: there is no candidate at all, and nothing is read.
    EXPECT_EQ(tsh_i_FindPattern(img.base(), UINTPTR_MAX, p, "xx"), 0u);
}

// Every path against the reference, for image sizes and match offsets around
// the vector widths and the end of the image, on random and on code-like
// bytes, with the image against a guard page on either side.
TEST(FastPaths, AgreeWithThePlainRuleAtEverySizeAndOffset) {
    std::mt19937 rng(12345);
    std::vector<size_t> sizes;
    for (size_t s = 0; s <= 140; ++s) sizes.push_back(s);
    for (size_t s : {191, 192, 193, 255, 256, 257, 1000, 4095, 4096, 4097}) sizes.push_back(s);
    const size_t lengths[] = {1, 2, 3, 5, 8, 17, 40};
    size_t checks = 0;
    for (size_t size : sizes) {
        for (int kind = 0; kind < 2; ++kind) {
            FakeImage img(size, (size + kind) % 2 ? FakeImage::AfterEnd : FakeImage::BeforeStart);
            if (kind == 0)
                fillCodeLike(img.data(), size, rng);
            else
                fillRandom(img.data(), size, rng);
            for (size_t len : lengths) {
                if (len >= size) continue;
                const size_t count = size - len;
                // Offsets at the start, around 16, 32 and 64, and at the end.
                std::vector<size_t> offsets = {0, 1, 15, 16, 17, 31, 32, 33, 63, 64, 65, count - 1, count - 2};
                for (size_t off : offsets) {
                    if (off >= count) continue;
                    std::vector<unsigned char> pat(img.data() + off, img.data() + off + len);
                    std::string mask(len, 'x');
                    for (size_t i = 0; i < len; ++i)
                        if (rng() % 3 == 0) mask[i] = rng() % 2 ? '?' : '.';
                    if (rng() % 5 == 0) pat[rng() % len] ^= 0x5A;  // sometimes nowhere at all
                    // Starts away from the image's first byte shift the vector blocks.
                    for (size_t skip : {size_t(0), size_t(1), size_t(7)}) {
                        if (skip >= count) continue;
                        const uintptr_t want = reference(img.base() + skip, count - skip, pat.data(), mask.c_str());
                        for (Isa isa : kIsas) {
                            if (!runs(isa)) continue;
                            ASSERT_EQ(vesk::scan::find(isa, img.base() + skip, count - skip, pat.data(), mask.c_str()),
                                      want)
                                << name(isa) << " size " << size << " len " << len << " off " << off << " skip "
                                << skip << " mask " << mask;
                            ++checks;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(checks, 10000u);
}

// A pattern of one literal byte and a mask of 'x' only over a long image:
// the single-anchor path and many verified candidates.
TEST(FastPaths, SingleLiteralAndLongLiteralPatterns) {
    std::mt19937 rng(99);
    FakeImage img(70000);
    fillCodeLike(img.data(), img.size(), rng);
    std::vector<std::pair<std::vector<unsigned char>, std::string>> cases = {
        {{0x8B}, "x"},
        {{0, 0, 0xE8}, "??x"},
        {{0x55, 0, 0, 0, 0x24}, "x???x"},
        {std::vector<unsigned char>(img.data() + 69000, img.data() + 69900), std::string(900, 'x')},
        {{0x8B, 0x8B, 0x8B, 0x8B, 0x8B, 0x8B, 0x8B, 0x8B, 0x8B}, "xxxxxxxxx"},
    };
    for (auto& [pat, mask] : cases) {
        const uintptr_t want = referenceScan(pat.data(), mask.c_str());
        EXPECT_EQ(tsh_ScanCode(pat.data(), mask.c_str()), want) << mask;
        for (Isa isa : kIsas) {
            if (!runs(isa)) continue;
            EXPECT_EQ(vesk::scan::find(isa, img.base(), img.size() - mask.size(), pat.data(), mask.c_str()), want)
                << name(isa) << " " << mask;
        }
    }
}

// The binding's rows, absent, present once or twice, over code-like bytes;
// also rows that the tables cannot take (short, no literal, empty, null).
TEST(ScanTextMany, EqualsScanTextRowByRow) {
    std::vector<const char*> extra(kSignatures, kSignatures + kBindingRows);
    for (const char* t : {"", "?", "C3", "8B EC", "? ? ? ?", "8B ? ? ? ? ? ? ? ? E8", "57 8B F9 8A 17"})
        extra.push_back(t);
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 rng(seed);
        FakeImage img(300000 + seed * 777, seed % 2 ? FakeImage::AfterEnd : FakeImage::BeforeStart);
        fillCodeLike(img.data(), img.size(), rng);
        for (int r = 0; r < kBindingRows; ++r) {
            const int copies = int(rng() % 3);  // absent, present, or present twice
            for (int k = 0; k < copies; ++k) {
                const size_t len = convert(kSignatures[r]).mask.size();
                // Near the start, anywhere, or at the end, where a copy whose
                // last byte is the image's last does not count.
                const size_t pick = rng() % 4;
                const size_t at = pick == 0   ? rng() % 64
                                  : pick == 3 ? img.size() - len - rng() % 3
                                              : rng() % (img.size() - len);
                place(img, at, kSignatures[r], rng);
            }
        }
        std::vector<uintptr_t> want(extra.size());
        for (size_t i = 0; i < extra.size(); ++i) {
            const Converted c = convert(extra[i]);
            want[i] = referenceScan(c.pattern.data(), c.mask.c_str());
            EXPECT_EQ(tsh_ScanText(extra[i]), want[i]) << "seed " << seed << " row " << i;
        }
        // As the binding calls it: every row after the printer.
        std::vector<uintptr_t> got(kBindingRows - 1, 1);
        tsh_i_ScanTextMany(kSignatures + 1, kBindingRows - 1, got.data());
        for (int i = 1; i < kBindingRows; ++i) EXPECT_EQ(got[i - 1], want[i]) << "seed " << seed << " row " << i;
        got.assign(extra.size(), 1);
        tsh_i_ScanTextMany(extra.data(), uint32_t(extra.size()), got.data());
        EXPECT_EQ(got, want) << "seed " << seed;

        std::vector<Converted> keep;
        for (const char* t : extra) keep.push_back(convert(t));
        std::vector<vesk::scan::Row> rows;
        for (auto& c : keep) rows.push_back({c.pattern.data(), c.mask.c_str()});
        rows.push_back({nullptr, nullptr});
        want.push_back(0);
        for (Isa isa : kIsas) {
            if (!runs(isa)) continue;
            std::vector<uintptr_t> many(rows.size(), 1);
            vesk::scan::findMany(isa, img.base(), img.size(), rows.data(), rows.size(), many.data());
            EXPECT_EQ(many, want) << name(isa) << " seed " << seed;
        }
    }
}

// Each row alone at the very end of the image (not a match), then one byte
// earlier (a match), while the other rows look on to the end.
TEST(ScanTextMany, LastCandidateOfEachRow) {
    std::mt19937 rng(3);
    for (int r = 1; r < kBindingRows; ++r) {
        const size_t len = convert(kSignatures[r]).mask.size();
        for (size_t back : {size_t(0), size_t(1)}) {
            FakeImage img(2048 + size_t(r));
            std::memset(img.data(), 0xCC, img.size());
            place(img, img.size() - len - back, kSignatures[r], rng);
            std::vector<uintptr_t> got(kBindingRows - 1, 1);
            tsh_i_ScanTextMany(kSignatures + 1, kBindingRows - 1, got.data());
            for (int i = 1; i < kBindingRows; ++i) {
                const uintptr_t want = i == r && back ? img.base() + img.size() - len - 1 : 0;
                EXPECT_EQ(got[i - 1], want) << "row " << r << " back " << back << " result " << i;
            }
        }
    }
}

TEST(ScanTextMany, SmallAndEmptyImages) {
    for (size_t size : {0, 1, 4, 5, 40, 63, 64, 65}) {
        FakeImage img(size);
        std::memset(img.data(), 0x57, size);
        std::mt19937 rng(1);
        if (size >= 5) place(img, size - 5 - (size > 5), "57 8B F9 8A 17", rng);
        std::vector<uintptr_t> got(kBindingRows, 1);
        tsh_i_ScanTextMany(kSignatures, kBindingRows, got.data());
        for (int i = 0; i < kBindingRows; ++i) EXPECT_EQ(got[i], tsh_ScanText(kSignatures[i])) << size << " row " << i;
    }
}

// The test program may lie above 4 GiB (position-independent); then the
// bounds are kept as they were and a scan finds nothing on a first load.
TEST(InitScanner, RecordsTheMainProgramOrKeepsTheBounds) {
    const uint32_t savedBase = ImageBase, savedSize = ImageSize;
    uint64_t bounds[2];
    vesk::test::mainImage(&bounds[0], &bounds[1]);
    ImageBase = 0x1234;
    ImageSize = 0;
    tsh_i_InitScanner();
    if (bounds[1] <= 0xFFFFFFFFull + 1) {
        EXPECT_EQ(ImageBase, bounds[0]);
        EXPECT_EQ(ImageSize, bounds[1] - bounds[0]);
        EXPECT_EQ(tsh_ScanText(vesk::test::kImageMagic), ImageBase);  // the image's own header comes first
    } else {
        EXPECT_EQ(ImageBase, 0x1234u);
        EXPECT_EQ(ImageSize, 0u);
        EXPECT_EQ(tsh_ScanText(""), 0u);
        EXPECT_EQ(tsh_ScanCode(reinterpret_cast<const unsigned char*>(""), ""), 0u);
    }
    ImageBase = savedBase;
    ImageSize = savedSize;
}

}  // namespace
