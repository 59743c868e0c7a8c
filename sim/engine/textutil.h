// The text and number work behind the TS string and math built-ins, as plain
// functions over byte strings so that they can be tested without an
// interpreter. Everything is ASCII and byte-based: the game treats text as
// bytes and so does TS. docs/sim/ts-builtins.md tells the TS-level behaviour.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace grix::sim::text {

// ---- characters and searching ----
std::string toLower(std::string_view s);
std::string toUpper(std::string_view s);
// Index of the first `sub` at or after `offset`, or -1. A negative offset
// counts as 0; an empty `sub` is found at the offset when it lies in `s`.
int find(std::string_view s, std::string_view sub, int offset = 0);
// The rest of `s` from the first (last) byte `c`, or "" when there is none.
std::string_view fromFirst(std::string_view s, char c);
std::string_view fromLast(std::string_view s, char c);
// -1, 0 or 1 in unsigned byte order; the second ignores ASCII case.
int compare(std::string_view a, std::string_view b);
int compareNoCase(std::string_view a, std::string_view b);
// Every non-overlapping `from`, left to right; an empty `from` changes nothing.
std::string replaceAll(std::string_view s, std::string_view from, std::string_view to);
// `count` bytes from `start`, both clamped to the text: a negative start is 0,
// a negative count or one past the end takes the rest.
std::string_view subStr(std::string_view s, int start, int count);
// Trimming removes spaces, tabs, line feeds and carriage returns.
std::string_view trim(std::string_view s);
std::string_view trimLeft(std::string_view s);
std::string_view trimRight(std::string_view s);
// `s` without any byte that occurs in `chars`.
std::string stripChars(std::string_view s, std::string_view chars);

// ---- TS string escapes ----
// Bytes to escapes: \n \r \t \\ \" \', the colour escapes \c0..\c9 \cr \cp
// \co, and \xHH (upper-case hex) for the other control bytes and DEL. Bytes
// from 0x80 up and printable ASCII stay as they are.
std::string expandEscape(std::string_view s);
// Escapes to bytes, read as the TS lexer reads them (\c and \x in either
// case). A backslash that starts no valid escape is kept as it is, so
// collapseEscape(expandEscape(s)) == s for every s.
std::string collapseEscape(std::string_view s);

// ---- units: words, fields, records ----
// A text is split at every single separator byte, so two separators in a row
// hold an empty unit between them and a leading separator makes unit 0 empty.
// The count is the number of separators plus one when the text does not end in
// one ("" has 0 units, "a b " has 2, "a  b" has 3). Reading, setting and
// removing still reach the empty unit after a trailing separator: units 0 to
// (number of separators) exist for them.
inline constexpr std::string_view kWordSeps = " \t\n";
inline constexpr std::string_view kFieldSeps = "\t\n";
inline constexpr std::string_view kRecordSeps = "\n";

// Unit `index` or "" when there is none (negative indexes included).
std::string_view getUnit(std::string_view s, int index, std::string_view seps);
// Units `first` to `last` with the separators between them as they stand; a
// `last` past the end takes the rest, a negative `first` counts as 0. "" when
// `first` is past the end or last < first.
std::string_view getUnits(std::string_view s, int first, int last, std::string_view seps);
int unitCount(std::string_view s, std::string_view seps);
// Replaces unit `index`; an index past the end first pads the text with the
// first separator of `seps` up to it. A negative index changes nothing.
std::string setUnit(std::string_view s, int index, std::string_view value, std::string_view seps);
// Drops unit `index` and one separator next to it (the one after it, or
// before it for the last unit). An index with no unit changes nothing.
std::string removeUnit(std::string_view s, int index, std::string_view seps);
// Unit 0, and everything after the first separator ("" when there is none).
std::string_view firstUnit(std::string_view s, std::string_view seps);
std::string_view restUnits(std::string_view s, std::string_view seps);

// ---- numbers ----
// A number read from TS as an index or count: truncated, saturated to the
// int range rather than wrapped, NaN as 0.
int toIndex(double d);
// `v` with exactly `digits` decimals (clamped to 0..9), rounded half away from
// zero on the exact binary value, so that both platforms give the same text.
// A result that rounds to zero has no minus sign. inf and nan as formatNumber.
std::string fixedDecimals(double v, int digits);
// min(max(v, lo), hi): when lo > hi the result is hi.
double clamp(double v, double lo, double hi);

// A deterministic generator of our own, so that a seed gives the same
// sequence on every platform: a 32-bit LCG whose state is passed through an
// integer mixer on the way out.
class Random {
public:
    static constexpr uint32_t kInitialSeed = 0;

    explicit Random(uint32_t seed = kInitialSeed) : state_(seed) {}
    void setSeed(uint32_t seed) { state_ = seed; }
    // The current state: setSeed(seed()) continues the same sequence.
    uint32_t seed() const { return state_; }
    uint32_t next();
    // [0, 1)
    double unit();
    // An integer in [lo, hi], bounds in either order.
    int32_t range(int32_t lo, int32_t hi);

private:
    uint32_t state_;
};

// ---- vectors as "x y z" text (read and written as the scene does) ----
std::string vectorAdd(std::string_view a, std::string_view b);
std::string vectorSub(std::string_view a, std::string_view b);
std::string vectorScale(std::string_view a, double s);
double vectorDot(std::string_view a, std::string_view b);
std::string vectorCross(std::string_view a, std::string_view b);
double vectorLen(std::string_view a);
// A zero (or non-finite-length) vector normalizes to "0 0 0".
std::string vectorNormalize(std::string_view a);
double vectorDist(std::string_view a, std::string_view b);

}  // namespace grix::sim::text
