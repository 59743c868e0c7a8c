// The patcher: hooks on real code of this program, and patching every match
// in a fake image.
#include "scan/patch.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/binding.h"
#include "scan/scanner.h"
#include "test_memory.h"

namespace {

// Bytes below 4 GiB that end at a PROT_NONE page; ImageBase and ImageSize
// point at them while the image lives.
class Image {
public:
    explicit Image(std::vector<unsigned char> bytes) : size_(bytes.size()) {
        page_ = vesk::test::pageSize();
        body_ = (size_ + page_ - 1) / page_ * page_ + page_;
        map_ = vesk::test::mapLow(body_ + page_);
        vesk::test::guard(map_ + body_, page_);
        data_ = map_ + body_ - size_;
        std::memcpy(data_, bytes.data(), size_);
        savedBase_ = ImageBase;
        savedSize_ = ImageSize;
        ImageBase = uint32_t(base());
        ImageSize = uint32_t(size_);
    }
    ~Image() {
        vesk::test::unmap(map_, body_ + page_);
        ImageBase = savedBase_;
        ImageSize = savedSize_;
    }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    uintptr_t base() const { return reinterpret_cast<uintptr_t>(data_); }
    std::vector<unsigned char> bytes() const { return {data_, data_ + size_}; }

private:
    size_t size_, page_, body_;
    unsigned char* map_;
    unsigned char* data_;
    uint32_t savedBase_, savedSize_;
};

std::vector<std::string> gPrinted;

void testPrinter(const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    gPrinted.push_back(line);
}

// Binds the test printer for the life of the object.
struct Printer {
    Printer() {
        gPrinted.clear();
        tsh_GrixPrintf = reinterpret_cast<uintptr_t>(&testPrinter);
    }
    ~Printer() { tsh_GrixPrintf = 0; }
};

std::string hex8(uintptr_t a) {
    char s[16];
    std::snprintf(s, sizeof s, "%08x", unsigned(a));
    return s;
}

// Long enough for six bytes of hook, and called through a volatile pointer
// so that the calls below really go to its address.
__attribute__((noinline)) int hookedFunction(int x) {
    volatile int v = x;
    v = v * 3;
    return v + 1;
}

__attribute__((noinline)) int replacementFunction(int x) {
    volatile int v = x;
    return v - 100;
}

int (*volatile gCall)(int) = hookedFunction;

TEST(Hook, JumpsToTheTargetUntilUnhooked) {
    const auto f = reinterpret_cast<uintptr_t>(&hookedFunction);
    const auto t = reinterpret_cast<uintptr_t>(&replacementFunction);
    unsigned char before[6];
    std::memcpy(before, reinterpret_cast<const void*>(f), 6);
    ASSERT_EQ(gCall(5), 16);

    tsh_DeprotectAddress(6, f);
    unsigned char saved[6] = {};
    tsh_HookFunction(f, t, saved);
    EXPECT_EQ(std::memcmp(saved, before, 6), 0);
    const uint32_t disp = uint32_t(t) - uint32_t(f) - 5;
    const unsigned char hook[6] = {0xE9, uint8_t(disp), uint8_t(disp >> 8), uint8_t(disp >> 16), uint8_t(disp >> 24),
                                   0xC3};
    EXPECT_EQ(std::memcmp(reinterpret_cast<const void*>(f), hook, 6), 0);
    EXPECT_EQ(gCall(5), -95);

    tsh_UnhookFunction(f, saved);
    EXPECT_EQ(std::memcmp(reinterpret_cast<const void*>(f), before, 6), 0);
    EXPECT_EQ(gCall(5), 16);
}

TEST(CallOffset, IsTargetMinusSiteMinusFour) {
    EXPECT_EQ(tsh_i_CallOffset(100, 200), 96);
    EXPECT_EQ(tsh_i_CallOffset(200, 100), -104);
    // 32-bit wrap-around, as on the host.
    EXPECT_EQ(tsh_i_CallOffset(0xFFFFFFF0u, 0x10), 0x1C);

    Image img({0x90, 0xE8, 0, 0, 0, 0, 0x90});
    tsh_i_ReplaceCall(img.base() + 2, img.base() + 2 + 4 + 0x1234);
    EXPECT_EQ(img.bytes(), (std::vector<unsigned char>{0x90, 0xE8, 0x34, 0x12, 0, 0, 0x90}));
}

TEST(Writers, WriteExactlyTheirBytes) {
    Image img(std::vector<unsigned char>(12, 0x11));
    tsh_ReplaceInt(img.base() + 1, -1);
    tsh_PatchByte(img.base() + 6, 0xAB);
    const unsigned char two[] = {0xC0, 0xDE};
    tsh_PatchBytes(2, img.base() + 8, two);
    tsh_i_PatchCopy(img.base() + 10, reinterpret_cast<uintptr_t>(two), 2);
    EXPECT_EQ(img.bytes(),
              (std::vector<unsigned char>{0x11, 0xFF, 0xFF, 0xFF, 0xFF, 0x11, 0xAB, 0x11, 0xC0, 0xDE, 0xC0, 0xDE}));
}

// A range whose protection cannot be changed (nothing is mapped there) is
// left alone instead of faulting.
TEST(Writers, SkipMemoryThatCannotBeMadeWritable) {
    const uintptr_t gone = vesk::test::freedAddress();
    const unsigned char bytes[] = {1, 2, 3, 4};
    tsh_PatchBytes(4, gone, bytes);
    tsh_ReplaceInt(gone, 7);
    tsh_PatchByte(gone, 7);
    tsh_i_PatchCopy(gone, reinterpret_cast<uintptr_t>(bytes), 4);
    SUCCEED();
}

TEST(PatchAll, ThreeEqualBytesPatchOnce) {
    Image img({0x90, 0xAA, 0xAA, 0xAA, 0x90, 0x90});
    const unsigned char pattern[] = {0xAA, 0xAA}, repl[] = {0x11, 0x22};
    EXPECT_EQ(tsh_PatchAllMatchesCode(2, pattern, "xx", repl, false), 1u);
    EXPECT_EQ(img.bytes(), (std::vector<unsigned char>{0x90, 0x11, 0x22, 0xAA, 0x90, 0x90}));
}

// The search goes on one byte after a match, over the bytes as patched: a
// match that overlaps the one before is still found when the replacement
// left it in place.
TEST(PatchAll, OverlappingMatchesAreEachPatched) {
    Image img({0xAA, 0xAA, 0xAA, 0x90, 0x90});
    const unsigned char pattern[] = {0xAA, 0xAA}, repl[] = {0x11, 0xAA};
    EXPECT_EQ(tsh_PatchAllMatchesCode(2, pattern, "xx", repl, false), 2u);
    EXPECT_EQ(img.bytes(), (std::vector<unsigned char>{0x11, 0x11, 0xAA, 0x90, 0x90}));
}

TEST(PatchAll, LogsEachMatchOnlyWhenAsked) {
    const std::vector<unsigned char> code = {0xE8, 1, 2, 3, 4, 0x90, 0xE8, 5, 6, 7, 8, 0x90, 0xE8, 9, 9, 9, 9, 0x90};
    const unsigned char repl[] = {0x90, 0x90, 0x90, 0x90, 0x90};
    {
        Printer p;
        Image img(code);
        EXPECT_EQ(tsh_PatchAllMatchesHex(5, "E8 ? ? ? ?", repl, false), 3u);
        EXPECT_TRUE(gPrinted.empty());
    }
    {
        Printer p;
        Image img(code);
        // Only candidates whose five bytes end before the image's last byte.
        EXPECT_EQ(tsh_PatchAllMatchesHex(5, "E8 ? ? ? ?", repl, true), 3u);
        EXPECT_EQ(gPrinted, (std::vector<std::string>{"OrvelGrixHooks: Patching call at " + hex8(img.base()),
                                                      "OrvelGrixHooks: Patching call at " + hex8(img.base() + 6),
                                                      "OrvelGrixHooks: Patching call at " + hex8(img.base() + 12)}));
        EXPECT_EQ(img.bytes(), std::vector<unsigned char>(code.size(), 0x90));
    }
    {
        // No printer bound: the patching still happens, silently.
        Image img(code);
        EXPECT_EQ(tsh_PatchAllMatchesHex(5, "E8", repl, true), 3u);
    }
}

// The replacement's length bounds the candidates;
// a longer mask bounds them too, so that no comparison reads past the image
// (the guard page after it would fault).
TEST(PatchAll, BoundsByTheLongerOfMaskAndReplacement) {
    struct Case {
        const char* what;
        std::vector<unsigned char> image;
        const char* text;
        uint32_t length;
        uint32_t expect;
    };
    const unsigned char repl[8] = {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11};
    const Case cases[] = {
        {"mask reaches the last byte", {0, 0, 0, 0xAA, 0xBB, 0xCC}, "AA BB CC", 1, 0},
        {"mask ends before the last byte", {0, 0, 0xAA, 0xBB, 0xCC, 0}, "AA BB CC", 1, 1},
        {"mask longer than the image", {0xAA, 0xBB}, "AA BB ? ? ? ?", 1, 0},
        {"replacement reaches the last byte", {0, 0xAA, 0, 0, 0}, "AA", 4, 0},
        {"replacement ends before the last byte", {0xAA, 0, 0, 0, 0}, "AA", 4, 1},
        {"replacement longer than the image", {0xAA, 0}, "AA", 8, 0},
        {"nothing to write", {0xAA, 0xAA, 0}, "AA", 0, 2},
    };
    for (const Case& c : cases) {
        Image img(c.image);
        EXPECT_EQ(tsh_PatchAllMatchesHex(c.length, c.text, repl, false), c.expect) << c.what;
    }
}

}  // namespace
