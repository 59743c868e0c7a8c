/*
 * Checks the text, number, random and vector helpers of grix::sim::text, mostly by tables of
 * inputs with literal results. Edge inputs dominate: empty text, indexes out of range, INT_MIN and
 * INT_MAX, ties in rounding, infinities. Where a table can't cover the ground, a test checks a
 * property instead, such as a round trip through two functions, or compares with a second
 * implementation: the C library's printf for decimals and a generator written out here for random
 * draws. The random tests use fixed seeds, so their outcome is the same on each run.
 */
#include "engine/textutil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "ts/value.h"

using namespace grix::sim;

namespace {

// Uses the count and character constructor so that byte 0 gives a string of length one; going
// through a C string would make it empty.
std::string byte(int b) { return std::string(1, static_cast<char>(b)); }

// ---- units ----

struct UnitCase {
    // One lookup: which characters separate, which unit is wanted, counted from 0, and its text.
    const char* text;
    std::string_view seps;
    int index;
    const char* expected;
};

// The three separator sets nest: words split at space, tab and newline, fields at tab and newline,
// records at newline. So "a b\tc d" holds four words but two fields. An index outside the text
// gives the empty string, the same as an empty unit inside it; telling them apart takes
// unitCount().
TEST(TextUnits, GetUnit) {
    const UnitCase cases[] = {
        {"", text::kWordSeps, 0, ""},
        {"a b c", text::kWordSeps, 0, "a"},
        {"a b c", text::kWordSeps, 2, "c"},
        {"a b c", text::kWordSeps, 3, ""},
        {"a b c", text::kWordSeps, -1, ""},
        {"a b c", text::kWordSeps, INT_MAX, ""},
        {"a  b", text::kWordSeps, 1, ""},  // two separators hold an empty word
        {"a  b", text::kWordSeps, 2, "b"},
        {" a", text::kWordSeps, 0, ""},
        {" a", text::kWordSeps, 1, "a"},
        {"a\tb\nc", text::kWordSeps, 2, "c"},
        {"a b\tc d", text::kFieldSeps, 0, "a b"},
        {"a b\tc d\ne", text::kFieldSeps, 2, "e"},
        {"a\tb\nc d", text::kRecordSeps, 0, "a\tb"},
        {"a\tb\nc d", text::kRecordSeps, 1, "c d"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::getUnit(c.text, c.index, c.seps), c.expected) << '"' << c.text << "\" " << c.index;
}

// A leading separator has an empty unit before it, but a trailing one opens no further unit: " a"
// counts 2, "a b " also 2, and a lone space 1. Two neighbours enclose an empty unit, so "a  b"
// counts 3.
TEST(TextUnits, Count) {
    const struct {
        const char* text;
        std::string_view seps;
        int expected;
    } cases[] = {
        {"", text::kWordSeps, 0},         {"a", text::kWordSeps, 1},        {"a b", text::kWordSeps, 2},
        {"a b ", text::kWordSeps, 2},     {" a", text::kWordSeps, 2},       {"a  b", text::kWordSeps, 3},
        {" ", text::kWordSeps, 1},        {"a\tb\nc", text::kWordSeps, 3},  {"a b\tc", text::kFieldSeps, 2},
        {"a b\tc\n", text::kFieldSeps, 2}, {"a\tb\nc", text::kRecordSeps, 2}, {"\n\n", text::kRecordSeps, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::unitCount(c.text, c.seps), c.expected) << '"' << c.text << '"';
}

// Both ends are inclusive and clamp to the text: first -2 acts as 0, and last may be INT_MAX to
// mean the rest. A first beyond last or past the end gives nothing. In "a  b" units 0 to 1 are "a"
// and an empty word, so the result is "a " with the one separator between them.
TEST(TextUnits, GetUnitsKeepsTheSeparatorsBetween) {
    const struct {
        const char* text;
        int first, last;
        const char* expected;
    } cases[] = {
        {"a b c d", 1, 2, "b c"},  {"a b c d", 2, INT_MAX, "c d"}, {"a b c d", 0, 0, "a"},
        {"a b c d", 3, 1, ""},     {"a b c d", 4, 9, ""},          {"a b c d", -2, 0, "a"},
        {"a\tb c", 0, 1, "a\tb"},  {"a  b", 0, 1, "a "},           {"", 0, 3, ""},
        {"a b c", 1, 7, "b c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::getUnits(c.text, c.first, c.last, text::kWordSeps), c.expected)
            << '"' << c.text << "\" " << c.first << ".." << c.last;
}

// Missing units are created empty. "a b" has units 0 and 1, so setting unit 4 needs three more
// separators before the x, giving "a b   x". Separators already present stay as they are, and a
// negative index leaves the text unchanged.
TEST(TextUnits, SetUnitPadsWithTheFirstSeparator) {
    const struct {
        const char* text;
        std::string_view seps;
        int index;
        const char* value;
        const char* expected;
    } cases[] = {
        {"a b c", text::kWordSeps, 1, "x", "a x c"},
        {"a b c", text::kWordSeps, 2, "", "a b "},
        {"a b", text::kWordSeps, 4, "x", "a b   x"},
        {"", text::kWordSeps, 0, "x", "x"},
        {"", text::kWordSeps, 2, "x", "  x"},
        {"a b", text::kWordSeps, -1, "x", "a b"},
        {"a b ", text::kWordSeps, 2, "x", "a b x"},
        {"a  b", text::kWordSeps, 1, "x", "a x b"},
        {"a\tb", text::kFieldSeps, 3, "x", "a\tb\t\tx"},
        {"a b\tc", text::kFieldSeps, 0, "x", "x\tc"},
        {"a", text::kRecordSeps, 2, "x y", "a\n\nx y"},
    };
    for (const auto& c : cases) {
        std::string got = text::setUnit(c.text, c.index, c.value, c.seps);
        EXPECT_EQ(got, c.expected) << '"' << c.text << "\" " << c.index;
        // Reading the unit back must return what was written. Negative indexes are left out, since
        // they write nothing and read as empty.
        if (c.index >= 0) {
            EXPECT_EQ(text::getUnit(got, c.index, c.seps), c.value);
        }
    }
}

// The separator after the unit goes with it, or the one before it when the unit is last: "a b c"
// without unit 2 is "a b". Index 2 of "a b " addresses the empty place after the trailing space,
// beyond what unitCount() reports, and removing it drops that space.
TEST(TextUnits, RemoveUnitTakesOneSeparator) {
    const struct {
        const char* text;
        std::string_view seps;
        int index;
        const char* expected;
    } cases[] = {
        {"a b c", text::kWordSeps, 0, "b c"},   {"a b c", text::kWordSeps, 1, "a c"},
        {"a b c", text::kWordSeps, 2, "a b"},   {"a b c", text::kWordSeps, 3, "a b c"},
        {"a b c", text::kWordSeps, -1, "a b c"}, {"a", text::kWordSeps, 0, ""},
        {"", text::kWordSeps, 0, ""},           {"a b ", text::kWordSeps, 2, "a b"},
        {" a", text::kWordSeps, 0, "a"},        {"a  b", text::kWordSeps, 1, "a b"},
        {"a b\tc", text::kFieldSeps, 0, "c"},   {"x\ny\nz", text::kRecordSeps, 1, "x\nz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::removeUnit(c.text, c.index, c.seps), c.expected) << '"' << c.text << "\" " << c.index;
}

// Ties the functions together on awkward texts. " a  b " has four units, two of them empty, and
// "\t\n" has two empty ones; the empty text has none and skips the loop.
TEST(TextUnits, SetAndRemoveKeepEveryOtherUnit) {
    const char* texts[] = {"a b c", " a  b ", "a", "", "\t\n", "one two\tthree\nfour"};
    for (const char* t : texts) {
        int n = text::unitCount(t, text::kWordSeps);
        for (int i = 0; i < n; ++i) {
            // Writing a unit's own text back must be a no-op byte for byte, so setUnit() can't
            // normalise the separators around it.
            EXPECT_EQ(text::setUnit(t, i, text::getUnit(t, i, text::kWordSeps), text::kWordSeps), t);
            std::string removed = text::removeUnit(t, i, text::kWordSeps);
            // Units before the removed one keep their index.
            for (int j = 0; j < i; ++j)
                EXPECT_EQ(text::getUnit(removed, j, text::kWordSeps), text::getUnit(t, j, text::kWordSeps));
            // Later units move down by one, so old unit j is read at j - 1. This fails if a
            // removal takes two separators or none.
            for (int j = i + 1; j < n; ++j)
                EXPECT_EQ(text::getUnit(removed, j - 1, text::kWordSeps), text::getUnit(t, j, text::kWordSeps))
                    << '"' << t << "\" remove " << i;
        }
    }
}

// The split is at the first separator, which goes to neither half. With no separator the whole
// text is first and the rest is empty; with a leading one it is first that is empty.
TEST(TextUnits, FirstAndRest) {
    const struct {
        const char* text;
        const char* first;
        const char* rest;
    } cases[] = {
        {"a b c", "a", "b c"}, {"abc", "abc", ""}, {" a", "", "a"}, {"", "", ""}, {"a\tb c", "a", "b c"},
        {"a ", "a", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::firstUnit(c.text, text::kWordSeps), c.first) << '"' << c.text << '"';
        EXPECT_EQ(text::restUnits(c.text, text::kWordSeps), c.rest) << '"' << c.text << '"';
    }
}

// ---- searching and slicing ----

TEST(TextSearch, SubStrClamps) {
    // A negative start moves to 0 without shortening the count, so (-2, 2) gives "he", not "". A
    // negative count means up to the end. The INT_MAX rows matter because start + count would
    // overflow an int: 4 + INT_MAX must still yield "o".
    const struct {
        const char* text;
        int start, count;
        const char* expected;
    } cases[] = {
        {"hello", 1, 3, "ell"}, {"hello", -2, 2, "he"}, {"hello", 3, 10, "lo"},    {"hello", 3, -1, "lo"},
        {"hello", 3, -7, "lo"}, {"hello", 5, 1, ""},    {"hello", 9, 1, ""},       {"hello", 0, 0, ""},
        {"", 0, -1, ""},        {"hello", INT_MIN, INT_MAX, "hello"},             {"hello", 4, INT_MAX, "o"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::subStr(c.text, c.start, c.count), c.expected) << c.start << ", " << c.count;
}

// The result is an index into the whole text, not relative to the offset: searching "hello" for
// "l" from 3 gives 3. A negative offset acts as 0. An empty needle matches at the offset itself as
// far as the end of the text, so 3 works in "abc" and 4 does not.
TEST(TextSearch, Find) {
    const struct {
        const char* text;
        const char* sub;
        int offset, expected;
    } cases[] = {
        {"hello", "l", 0, 2},  {"hello", "l", 3, 3},  {"hello", "l", 4, -1}, {"hello", "l", -5, 2},
        {"hello", "lo", 0, 3}, {"hello", "L", 0, -1}, {"abc", "", 1, 1},     {"abc", "", 3, 3},
        {"abc", "", 4, -1},    {"", "", 0, 0},        {"", "a", 0, -1},      {"abc", "abcd", 0, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(text::find(c.text, c.sub, c.offset), c.expected) << c.text << "/" << c.sub;
}

// The character found is part of the result, and a missing one gives the empty string rather than
// the whole text.
TEST(TextSearch, FromChar) {
    EXPECT_EQ(text::fromFirst("a/b/c", '/'), "/b/c");
    EXPECT_EQ(text::fromLast("a/b/c", '/'), "/c");
    EXPECT_EQ(text::fromFirst("abc", '/'), "");
    EXPECT_EQ(text::fromLast("", '/'), "");
}

// One pass from left to right that never looks at its own output: "aaaa" with "aa" to "a" gives
// "aa", not "a", and "a" to "aa" ends rather than growing forever. An empty search text changes
// nothing.
TEST(TextSearch, ReplaceAll) {
    const struct {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    } cases[] = {
        {"aaa", "a", "b", "bbb"},    {"aaaa", "aa", "a", "aa"},  {"abc", "", "x", "abc"},
        {"abcabc", "bc", "", "aa"},  {"xyz", "q", "r", "xyz"},   {"aa", "a", "aa", "aaaa"},
        {"aXa", "x", "y", "aXa"},    {"", "a", "b", ""},         {"ab", "ab", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(text::replaceAll(c.text, c.from, c.to), c.expected);
}

// The result is exactly -1, 0 or 1, not just a sign, and a prefix sorts before the longer text.
TEST(TextSearch, Compare) {
    EXPECT_EQ(text::compare("abc", "abd"), -1);
    EXPECT_EQ(text::compare("abd", "abc"), 1);
    EXPECT_EQ(text::compare("abc", "abc"), 0);
    EXPECT_EQ(text::compare("ab", "abc"), -1);
    // By bytes "B" (66) precedes "a" (97); folding the case reverses the order, as the
    // compareNoCase row for the same pair shows.
    EXPECT_EQ(text::compare("B", "a"), -1);
    EXPECT_EQ(text::compare("\x80", "a"), 1);  // unsigned bytes
    EXPECT_EQ(text::compareNoCase("ABC", "abd"), -1);
    EXPECT_EQ(text::compareNoCase("abc", "ABC"), 0);
    EXPECT_EQ(text::compareNoCase("B", "a"), 1);
    EXPECT_EQ(text::compareNoCase("abc", "AB"), 1);
    EXPECT_EQ(text::compareNoCase("\xC9", "\xE9"), -1);  // ASCII only
}

TEST(TextSearch, CaseTrimStrip) {
    EXPECT_EQ(text::toUpper("aZ9_\xE9"), "AZ9_\xE9");
    EXPECT_EQ(text::toLower("Az9_\xC9"), "az9_\xC9");
    EXPECT_EQ(text::trim(" \t\r\n a b \n"), "a b");
    EXPECT_EQ(text::trimLeft(" \ta b "), "a b ");
    EXPECT_EQ(text::trimRight(" a b\t\n"), " a b");
    EXPECT_EQ(text::trim(" \t\n"), "");
    // Trimming covers space, tab, carriage return and newline; vertical tab and form feed stay,
    // unlike with isspace().
    EXPECT_EQ(text::trim("\va\f"), "\va\f");
    // The second argument is a set of characters, not a substring: "-_" never occurs as such in
    // the text.
    EXPECT_EQ(text::stripChars("a-b_c-", "-_"), "abc");
    EXPECT_EQ(text::stripChars("abc", ""), "abc");
}

// ---- escapes ----

TEST(TextEscape, EveryByteRoundTrips) {
    // Checks each byte alone first, which names the failing value, then joins them for a check on
    // neighbours.
    std::string all;
    for (int b = 0; b < 256; ++b) {
        std::string one = byte(b);
        std::string expanded = text::expandEscape(one);
        EXPECT_EQ(text::collapseEscape(expanded), one) << "byte " << b;
        for (char c : expanded) {
            // char may be signed, in which case bytes from 0x80 up would be negative and fail the
            // comparison with 0x20. Such bytes are allowed to stay raw.
            auto u = static_cast<unsigned char>(c);
            EXPECT_TRUE(u >= 0x20 && u != 0x7F) << "byte " << b << " left a control byte";
        }
        all += one;
    }
    // With the bytes side by side, an escape that took in part of what follows it would show up,
    // which single bytes can't reveal.
    EXPECT_EQ(text::collapseEscape(text::expandEscape(all)), all);
    // Escapes right after one another, and backslashes before escapable bytes.
    std::string mixed = "\\\n\\\\\x02\\c0\\x41\"\\";
    // The text already holds the characters \c0 and \x41. Expanding must double their backslashes,
    // or collapsing would turn them into byte 2 and the letter A.
    EXPECT_EQ(text::collapseEscape(text::expandEscape(mixed)), mixed);
}

// A named escape wins over hex. The \c digits skip bytes that have letters of their own: 0x08 is
// \c6 and 0x0B is \c7, since 0x09 and 0x0A are \t and \n. Hex digits come out in upper case, and
// bytes such as 0xE9 pass through unchanged.
TEST(TextEscape, ExpandUsesTheShortestEscape) {
    const struct {
        int byte;
        const char* expected;
    } cases[] = {
        {'\n', "\\n"},   {'\r', "\\r"},   {'\t', "\\t"},   {'\\', "\\\\"},  {'"', "\\\""},  {'\'', "\\'"},
        {0x02, "\\c0"},  {0x07, "\\c5"},  {0x08, "\\c6"},  {0x0B, "\\c7"},  {0x0E, "\\c9"},  {0x0F, "\\cr"},
        {0x10, "\\cp"},  {0x11, "\\co"},  {0x00, "\\x00"}, {0x01, "\\x01"}, {0x0D, "\\r"},   {0x1F, "\\x1F"},
        {0x7F, "\\x7F"}, {0xE9, "\xE9"},  {'a', "a"},      {' ', " "},
    };
    for (const auto& c : cases) EXPECT_EQ(text::expandEscape(byte(c.byte)), c.expected) << "byte " << c.byte;
}

// An unknown or incomplete escape keeps its backslash, so no input is rejected or shortened. \x
// needs two hex digits, and x, c and r are taken in either case. A collapsed backslash is not read
// again: two backslashes and an n give a backslash and an n, not a newline.
TEST(TextEscape, CollapseKeepsWhatIsNoEscape) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"\\q", "\\q"},         {"\\x4", "\\x4"},   {"\\x4g", "\\x4g"}, {"abc\\", "abc\\"},
        {"\\cz", "\\cz"},       {"\\c", "\\c"},     {"\\X41", "A"},     {"\\x4a\\x4A", "JJ"},
        {"\\C1\\CR", "\x03\x0F"}, {"\\n\\t\\\\", "\n\t\\"}, {"\\\\n", "\\n"}, {"\\'\\\"", "'\""},
    };
    for (const auto& c : cases) EXPECT_EQ(text::collapseEscape(c.in), c.out) << c.in;
}

// ---- numbers ----

TEST(TextNumbers, FixedDecimals) {
    // Rounding looks at the exact binary value, not at the decimal as written, and an exact half
    // goes away from zero. A carry may lengthen the number, as 9.9951 to 10.00. A negative value
    // that rounds to zero loses its sign.
    const struct {
        double v;
        int digits;
        const char* expected;
    } cases[] = {
        {1.23456, 2, "1.23"},
        {2.675, 2, "2.67"},  // the double lies just below 2.675
        {1.235, 2, "1.24"},  // and this one just above 1.235
        {0.125, 2, "0.13"},  // an exact tie rounds away from zero
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {-0.001, 2, "0.00"},
        {-0.0, 1, "0.0"},
        {0, 0, "0"},
        {9.995, 2, "9.99"},
        {9.9951, 2, "10.00"},
        {99.5, 0, "100"},
        {-999.9999, 3, "-1000.000"},
        {1e21, 1, "1000000000000000000000.0"},
        {123.4, -3, "123"},          // digits clamp to 0
        {1.5, 12, "1.500000000"},    // and to 9
        {1e-300, 3, "0.000"},
        {5e-324, 9, "0.000000000"},
        {0.1, 9, "0.100000000"},
        {-1.005, 2, "-1.00"},
        {4294967296.5, 0, "4294967297"},
        {std::numeric_limits<double>::infinity(), 2, "inf"},
        {-std::numeric_limits<double>::infinity(), 2, "-inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(text::fixedDecimals(c.v, c.digits), c.expected) << c.v << ", " << c.digits;
    // The largest double has 309 digits before the point, and with no decimals there is no point
    // either. A fixed buffer sized for ordinary numbers would not hold it.
    EXPECT_EQ(text::fixedDecimals(1.7976931348623157e308, 0).size(), 309u);
}

// glibc prints the exact binary value too and differs only on exact ties,
// which it rounds to even. A value whose lowest set bit is 2^e ties at d
// decimals only when e == -(d + 1), so odd mantissas scaled by 2^-14 and
// below never tie at nine decimals or fewer and the two must agree.
TEST(TextNumbers, FixedDecimalsMatchesAnExactPrintf) {
#ifndef __GLIBC__
    GTEST_SKIP() << "needs a printf known to be exact";
#else
    // The fixed seed makes a mismatch repeatable.
    text::Random r(12345);
    char buf[400];
    for (int i = 0; i < 20000; ++i) {
        // Bit 52 is set, 20 drawn bits fill 32 to 51, another draw fills the low 32, and the final
        // 1 makes it odd. The result stays below 2^53, so it converts to double without rounding
        // and its lowest set bit is bit 0.
        uint64_t m = (uint64_t{1} << 52) | (static_cast<uint64_t>(r.next() & 0xFFFFF) << 32) | r.next() | 1;
        // At the largest exponent, -14, the lowest set bit is 2^-14, while a tie at nine decimals
        // would need it to be 2^-10.
        double v = std::ldexp(static_cast<double>(m), r.range(-110, -14)) * (r.next() & 1 ? -1 : 1);
        int digits = r.range(0, 9);
        std::snprintf(buf, sizeof buf, "%.*f", digits, v);
        std::string want = buf;
        // printf keeps the minus sign on a value rounded to zero, fixedDecimals() does not. A text
        // made up of nothing but "-", "0" and "." is such a zero, so -0.00 becomes 0.00 before
        // comparing.
        if (want[0] == '-' && want.find_first_not_of("-0.") == std::string::npos) want.erase(0, 1);
        ASSERT_EQ(text::fixedDecimals(v, digits), want) << v << " with " << digits;
    }
#endif
}

// Truncates toward zero instead of flooring, so -2.9 gives -2. Converting an out-of-range double
// or a NaN to int is undefined in C++, which is why these inputs need results of their own.
TEST(TextNumbers, ToIndexSaturates) {
    EXPECT_EQ(text::toIndex(2.9), 2);
    EXPECT_EQ(text::toIndex(-2.9), -2);
    EXPECT_EQ(text::toIndex(3e9), INT_MAX);
    EXPECT_EQ(text::toIndex(-3e9), INT_MIN);
    EXPECT_EQ(text::toIndex(std::nan("")), 0);
    EXPECT_EQ(text::toIndex(std::numeric_limits<double>::infinity()), INT_MAX);
}

TEST(TextNumbers, Clamp) {
    EXPECT_EQ(text::clamp(5, 0, 10), 5);
    EXPECT_EQ(text::clamp(-1, 0, 10), 0);
    EXPECT_EQ(text::clamp(11, 0, 10), 10);
    // With the bounds reversed the upper argument wins; std::clamp has no defined result for this.
    EXPECT_EQ(text::clamp(5, 10, 0), 0);
}

// ---- random ----

TEST(TextRandom, SequenceIsFixedForEveryPlatform) {
    // Pinned (and checked against a separate model of the generator): a change
    // here changes every seeded run of every add-on.
    text::Random r;
    // The default constructor must start from a fixed seed for these values to hold.
    std::vector<uint32_t> got;
    for (int i = 0; i < 4; ++i) got.push_back(r.next());
    const std::vector<uint32_t> pinned = {129708002, 582399676, 1006035121, 1462727737};
    EXPECT_EQ(got, pinned);
}

// The generator as docs/sim/ts-builtins.md states it, written apart from the
// sim's: a 32-bit LCG (747796405, 2891336453) through PCG's
// xorshift-multiply-xorshift output. It also gives the first draws that
// tests/cases/math/random.cs pins, so those follow from the stated generator.
uint32_t statedGenerator(uint64_t& state) {
    // The state is kept in 64 bits and masked to 32. The multiplier is below 2^30, so the product
    // of a 32-bit state stays below 2^62 and nothing is lost before the mask.
    state = (state * 747796405u + 2891336453u) & 0xFFFFFFFFu;
    // The top four bits of the state choose the shift, from 4 to 19.
    const uint64_t shift = (state >> 28) + 4;
    const uint64_t word = (((state >> shift) ^ state) * 277803737u) & 0xFFFFFFFFu;
    // Traced from state 0: the new state is 2891336453, its top four bits are 10, so the shift is
    // 14. The word becomes 129708028, and 129708028 >> 22 is 30; their xor is 129708002, the first
    // pinned value.
    return static_cast<uint32_t>((word >> 22) ^ word);
}

TEST(TextRandom, IsTheStatedGenerator) {
    // The seeds take in both ends of the 32-bit range and the top bit alone, where signed
    // arithmetic or a missing mask would show.
    for (uint32_t seed : {0u, 1u, 42u, 0x80000000u, 0xFFFFFFFFu}) {
        text::Random r(seed);
        uint64_t state = seed;
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(r.next(), statedGenerator(state)) << "seed " << seed << ", draw " << i;
    }
    // math/random.cs: getRandom() SPC getRandom(100) SPC getRandom(10, 20)
    // from seed 0 prints "0.0301991 13 12".
    uint64_t state = 0;
    EXPECT_EQ(statedGenerator(state) >> 12, 31666u);  // 31666 / 2^20 = 0.0301991
    // A range is drawn by scaling, not by modulo: the draw times the number of values, 0 to 100
    // being 101, shifted down by 32. The second draw from seed 0 is 582399676, and 582399676 * 101
    // / 2^32 is 13.69, so 13.
    EXPECT_EQ((uint64_t{statedGenerator(state)} * 101) >> 32, 13u);
    // 10 to 20 is 11 values: 1006035121 * 11 / 2^32 is 2.57, so 2 is added to the lower bound. The
    // three draws must stay in this order, as each call advances the state.
    EXPECT_EQ(10 + ((uint64_t{statedGenerator(state)} * 11) >> 32), 12u);
    // std::to_string() prints six decimals, whereas the script's 0.0301991 has six significant
    // digits; both come from 0.03019905.
    EXPECT_EQ(std::to_string(31666 / 1048576.0), "0.030199");
}

// seed() returns the current state, not the seed first given, so a generator built from it carries
// on where a stands.
TEST(TextRandom, SeedResumesTheSequence) {
    text::Random a(99);
    for (int i = 0; i < 5; ++i) a.next();
    text::Random b(a.seed());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.next(), b.next());
    text::Random c(7), d(8);
    EXPECT_NE(c.next(), d.next());
    // c has already drawn once from seed 7; setting the seed must discard that position entirely.
    c.setSeed(8);
    text::Random e(8);
    EXPECT_EQ(c.next(), e.next());
}

TEST(TextRandom, RangeIsInclusiveAndEven) {
    text::Random r;
    int buckets[10] = {};
    for (int i = 0; i < 20000; ++i) {
        int32_t v = r.range(9, 0);  // bounds in either order
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 9);
        ++buckets[v];
    }
    // 20000 draws over ten values average 2000 each, and the bounds allow a tenth either way. As
    // the seed is fixed, the counts don't vary between runs.
    for (int b : buckets) {
        EXPECT_GT(b, 1800);
        EXPECT_LT(b, 2200);
    }
    EXPECT_EQ(r.range(-5, -5), -5);
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 100; ++i) {
        // This range has 2^32 values, a count that wraps to 0 in 32 bits, so it needs its own
        // handling or wider arithmetic. Seeing both signs shows the draws don't collapse onto one
        // end.
        int32_t v = r.range(INT32_MIN, INT32_MAX);
        sawNegative |= v < 0;
        sawPositive |= v > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(TextRandom, UnitNeverPrintsAsOne) {
    text::Random r(3);
    for (int i = 0; i < 10000; ++i) {
        double u = r.unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        // A multiple of 2^-20, so even the largest prints below 1.
        ASSERT_EQ(u * 1048576.0, std::floor(u * 1048576.0)) << u;
    }
    // The largest result, 1 - 2^-20, is about 0.99999905 and prints as 0.999999. With more bits,
    // say 1 - 2^-32, six digits would round it to 1, outside the range a script expects.
    EXPECT_EQ(grix::ts::formatNumber(1.0 - 1.0 / 1048576.0), "0.999999");
}

// ---- vectors ----

TEST(TextVectors, Operations) {
    // Missing components count as 0, so "1 2" acts as "1 2 0".
    EXPECT_EQ(text::vectorAdd("1 2", "1 1 1"), "2 3 1");
    // Runs of separators count as one here, unlike in the word functions, where "1  2" has an
    // empty word in the middle.
    EXPECT_EQ(text::vectorSub("1  2\t3", "0.5 0 0"), "0.5 2 3");
    EXPECT_EQ(text::vectorScale("1 -2 3", 2.5), "2.5 -5 7.5");
    EXPECT_EQ(text::vectorCross("1 0 0", "0 1 0"), "0 0 1");
    // Swapping the operands flips the sign, and the zero components must print as 0, not -0.
    EXPECT_EQ(text::vectorCross("0 1 0", "1 0 0"), "0 0 -1");
    // By components: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3.
    EXPECT_EQ(text::vectorCross("1 2 3", "4 5 6"), "-3 6 -3");
    EXPECT_EQ(text::vectorDot("1 2 3", "4 5 6"), 32);
    EXPECT_EQ(text::vectorLen("3 4"), 5);
    EXPECT_EQ(text::vectorLen(""), 0);
    EXPECT_EQ(text::vectorDist("1 1 1", "4 5 1"), 5);
    EXPECT_EQ(text::vectorNormalize("3 0 4"), "0.6 0 0.8");
    // A vector of length 0 has no direction; dividing by the length would give NaN, so zeros come
    // back.
    EXPECT_EQ(text::vectorNormalize("0 0 0"), "0 0 0");
    EXPECT_EQ(text::vectorNormalize("1e999 0 0"), "0 0 0");
    // 1e999 is past the largest double. Subtracting infinities would give NaN, and the result must
    // still be a vector of plain numbers.
    EXPECT_EQ(text::vectorSub("1e999 0 0", "1e999 0 0"), "0 0 0");
}

}  // namespace
