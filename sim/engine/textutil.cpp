/*
 * Provides the text, number and vector helpers behind the script functions. Text is handled as
 * bytes, with case rules for ASCII only, and functions that return a string_view point into the
 * caller's text, which must outlive the result. Unit functions treat the separators as a set of
 * single characters and share the same two helpers for finding where a unit starts and ends.
 * Indices out of range give empty or unchanged text, not an error. Vectors arrive as text, are
 * parsed, computed in double and written back through one formatter.
 */
#include "engine/textutil.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "engine/scene.h"
#include "ts/value.h"

namespace grix::sim::text {

namespace {

// Works without the locale, so bytes above 0x7F pass through unchanged whatever the host has set.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool isTrimSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isSep(char c, std::string_view seps) { return seps.find(c) != std::string_view::npos; }

// Reduces a difference of any size to -1, 0 or 1, as compare promises its callers a fixed set of
// results.
int sign(int d) { return d < 0 ? -1 : d > 0 ? 1 : 0; }

// Colour escapes \c0..\c9 stand for these bytes; \cr \cp \co for 0x0F..0x11.
constexpr unsigned char kColour[10] = {0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x0B, 0x0C, 0x0E};

// Gives -1 for anything that is not a hex digit. collapseEscape relies on this to reject a
// malformed escape, including one cut short by the end of the text.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Offset of unit `index`, or npos when the text has fewer separators.
size_t unitStart(std::string_view s, int index, std::string_view seps) {
    // Index 0 starts at offset 0 even in empty text. The result may equal the text size: in "a b "
    // unit 2 starts at offset 4 and is empty, so callers must accept a start at the very end.
    if (index < 0) return std::string_view::npos;
    size_t pos = 0;
    for (int i = 0; i < index; ++i) {
        size_t sep = s.find_first_of(seps, pos);
        if (sep == std::string_view::npos) return std::string_view::npos;
        pos = sep + 1;
    }
    return pos;
}

// The end is exclusive: it is the offset of the next separator, or the text size for the last
// unit.
size_t unitEnd(std::string_view s, size_t start, std::string_view seps) {
    size_t end = s.find_first_of(seps, start);
    return end == std::string_view::npos ? s.size() : end;
}

// An unsigned integer in base 1e9, least significant limb first; just what
// the exact decimal expansion of a double needs.
class BigDecimal {
public:
    // The loop runs at least once, so zero is stored as one limb and digits() always has a top
    // limb to read. 9007199254740992 becomes the limbs 254740992 and 9007199.
    explicit BigDecimal(uint64_t v) {
        do {
            limbs_.push_back(static_cast<uint32_t>(v % kBase));
            v /= kBase;
        } while (v != 0);
    }
    void mul(uint32_t f) {
        uint64_t carry = 0;
        for (auto& l : limbs_) {
            // A limb is below 1e9 and f below 2^32, so the product plus the carry stays below 2^63
            // and cannot overflow.
            uint64_t t = static_cast<uint64_t>(l) * f + carry;
            l = static_cast<uint32_t>(t % kBase);
            carry = t / kBase;
        }
        // The last carry can exceed 1e9 when f does, as 5^13 does, so it may need more than one
        // new limb.
        while (carry != 0) {
            limbs_.push_back(static_cast<uint32_t>(carry % kBase));
            carry /= kBase;
        }
    }
    // Multiplies by base^n in steps that keep a limb product within 64 bits.
    void mulPow(uint32_t base, int n, uint32_t bigStep, int stepCount) {
        // bigStep must equal base to the power stepCount. With base 2, n = 50 and a step of 30,
        // this makes one large multiplication and then twenty small ones.
        for (; n >= stepCount; n -= stepCount) mul(bigStep);
        for (; n > 0; --n) mul(base);
    }
    std::string digits() const {
        std::string out = std::to_string(limbs_.back());
        for (size_t i = limbs_.size() - 1; i-- > 0;) {
            std::string part = std::to_string(limbs_[i]);
            // Each limb below the top one stands for exactly nine digits, so its leading zeros
            // must be put back. The limbs 5 and 1 give "1000000005", not "15".
            out.append(9 - part.size(), '0');
            out += part;
        }
        return out;
    }

private:
    static constexpr uint32_t kBase = 1000000000;
    std::vector<uint32_t> limbs_;
};

}  // namespace

// ---- characters and searching ----

std::string toLower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = lower(c);
    return out;
}

std::string toUpper(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = upper(c);
    return out;
}

// A negative offset searches from the start, and one past the end finds nothing. An empty sub
// matches at the offset itself, even when that is the end of the text.
int find(std::string_view s, std::string_view sub, int offset) {
    size_t from = offset < 0 ? 0 : static_cast<size_t>(offset);
    if (from > s.size()) return -1;
    size_t at = s.find(sub, from);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The result includes the character searched for: "a.b.c" with '.' gives ".b.c" here and ".c" from
// fromLast. Without a match both give empty text.
std::string_view fromFirst(std::string_view s, char c) {
    size_t at = s.find(c);
    return at == std::string_view::npos ? std::string_view() : s.substr(at);
}

std::string_view fromLast(std::string_view s, char c) {
    size_t at = s.rfind(c);
    return at == std::string_view::npos ? std::string_view() : s.substr(at);
}

int compare(std::string_view a, std::string_view b) { return sign(a.compare(b)); }

// Both sides are folded to lower case, so '_' sorts before the letters. When one text is the start
// of the other, the shorter comes first: "ab" against "ABC" gives -1.
int compareNoCase(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // The cast makes bytes above 0x7F sort after ASCII on platforms where char is signed too,
        // the same order that compare uses.
        auto x = static_cast<unsigned char>(lower(a[i]));
        auto y = static_cast<unsigned char>(lower(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

std::string replaceAll(std::string_view s, std::string_view from, std::string_view to) {
    // An empty pattern would match at every position without moving pos forward, and the loop
    // would not end.
    if (from.empty()) return std::string(s);
    std::string out;
    size_t pos = 0;
    for (;;) {
        size_t at = s.find(from, pos);
        if (at == std::string_view::npos) break;
        out.append(s.substr(pos, at - pos));
        out.append(to);
        // The search goes on after the match in the source, so inserted text is not searched
        // again. Replacing "a" by "aa" in "aa" gives "aaaa", and "aa" by "b" in "aaa" gives "ba".
        pos = at + from.size();
    }
    out.append(s.substr(pos));
    return out;
}

// A negative start counts as 0 and does not shorten count, so "hello" with -2 and 3 gives "hel". A
// negative count takes everything up to the end.
std::string_view subStr(std::string_view s, int start, int count) {
    size_t from = start < 0 ? 0 : static_cast<size_t>(start);
    if (from >= s.size()) return {};
    if (count < 0) return s.substr(from);
    return s.substr(from, static_cast<size_t>(count));
}

std::string_view trimLeft(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && isTrimSpace(s[i])) ++i;
    return s.substr(i);
}

std::string_view trimRight(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && isTrimSpace(s[n - 1])) --n;
    return s.substr(0, n);
}

std::string_view trim(std::string_view s) { return trimRight(trimLeft(s)); }

// chars is a set of characters to drop, not a sequence to look for.
std::string stripChars(std::string_view s, std::string_view chars) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (chars.find(c) == std::string_view::npos) out.push_back(c);
    return out;
}

// ---- TS string escapes ----

std::string expandEscape(std::string_view s) {
    // The result can be given to collapseEscape to get the same bytes back. That holds because
    // every backslash is itself doubled and each escape has a fixed length.
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        // The unsigned value is needed for the range test below: as a signed char, a byte above
        // 0x7F would be negative and be taken for a control character.
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\n': out += "\\n"; continue;
            case '\r': out += "\\r"; continue;
            case '\t': out += "\\t"; continue;
            case '\\': out += "\\\\"; continue;
            case '"': out += "\\\""; continue;
            case '\'': out += "\\'"; continue;
            case 0x0F: out += "\\cr"; continue;
            case 0x10: out += "\\cp"; continue;
            case 0x11: out += "\\co"; continue;
            default: break;
        }
        // The position in the table is the digit of the escape, so 0x0B at index 7 is written as
        // \c7. Control bytes found neither here nor above fall through to the hex form, where 0x1B
        // becomes \x1B.
        const unsigned char* colour = std::find(std::begin(kColour), std::end(kColour), c);
        if (colour != std::end(kColour)) {
            out += "\\c";
            out.push_back(static_cast<char>('0' + (colour - kColour)));
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        } else {
            out.push_back(ch);
        }
    }
    return out;
}

std::string collapseEscape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        // A backslash at the very end has nothing to escape and is copied as it is.
        if (c != '\\' || i + 1 >= s.size()) {
            out.push_back(c);
            ++i;
            continue;
        }
        char e = s[i + 1];
        // The zero stands for "no character left". It is neither a hex digit nor a colour letter,
        // so an escape that is cut off falls through to the plain backslash below.
        char next = i + 2 < s.size() ? s[i + 2] : '\0';
        switch (e) {
            case 'n': out.push_back('\n'); i += 2; continue;
            case 'r': out.push_back('\r'); i += 2; continue;
            case 't': out.push_back('\t'); i += 2; continue;
            case '\\': out.push_back('\\'); i += 2; continue;
            case '"': out.push_back('"'); i += 2; continue;
            case '\'': out.push_back('\''); i += 2; continue;
            case 'x':
            case 'X': {
                int h1 = hexValue(next);
                int h2 = i + 3 < s.size() ? hexValue(s[i + 3]) : -1;
                // Both digits are required: \x41 gives 4 * 16 + 1 = 65 and skips four characters,
                // while \x4G is left as it stands.
                if (h1 >= 0 && h2 >= 0) {
                    out.push_back(static_cast<char>(h1 * 16 + h2));
                    i += 4;
                    continue;
                }
                break;
            }
            case 'c':
            case 'C': {
                // The letter or digit after \c may be in either case. An unknown one breaks out of
                // the switch, so the text is kept and not dropped.
                char d = lower(next);
                if (d >= '0' && d <= '9') out.push_back(static_cast<char>(kColour[d - '0']));
                else if (d == 'r') out.push_back('\x0F');
                else if (d == 'p') out.push_back('\x10');
                else if (d == 'o') out.push_back('\x11');
                else break;
                i += 3;
                continue;
            }
            default: break;
        }
        // Not an escape: the backslash stands for itself.
        out.push_back(c);
        // Only the backslash is consumed; the character after it is then read as ordinary text in
        // the next round.
        ++i;
    }
    return out;
}

// ---- units ----

std::string_view getUnit(std::string_view s, int index, std::string_view seps) {
    // Two separators in a row enclose an empty unit, so the result alone does not tell an empty
    // unit from an index past the end.
    size_t start = unitStart(s, index, seps);
    if (start == std::string_view::npos) return {};
    return s.substr(start, unitEnd(s, start, seps) - start);
}

// Both ends are included, and the separators between the units are kept as they are. In "a b c d"
// the units 1 to 2 give "b c".
std::string_view getUnits(std::string_view s, int first, int last, std::string_view seps) {
    first = std::max(first, 0);
    if (last < first) return {};
    size_t start = unitStart(s, first, seps);
    if (start == std::string_view::npos) return {};
    size_t end = unitEnd(s, start, seps);
    // Moves the end forward one unit at a time and stops at the end of the text, so a large last
    // simply takes all that remain.
    for (int i = first; i < last && end < s.size(); ++i) end = unitEnd(s, end + 1, seps);
    return s.substr(start, end - start);
}

int unitCount(std::string_view s, std::string_view seps) {
    int count = 0;
    for (char c : s)
        if (isSep(c, seps)) ++count;
    // A trailing separator closes the last unit without opening another, so "a b" and "a b " both
    // count 2, a single space counts 1 and empty text 0.
    if (!s.empty() && !isSep(s.back(), seps)) ++count;
    return count;
}

std::string setUnit(std::string_view s, int index, std::string_view value, std::string_view seps) {
    if (index < 0) return std::string(s);
    std::string out;
    size_t start = unitStart(s, index, seps);
    if (start == std::string_view::npos) {
        // Pad with separators so that `value` becomes unit `index`.
        int have = 0;
        for (char c : s)
            if (isSep(c, seps)) ++have;
        out.assign(s);
        // Setting unit 3 of "a" finds no separators and adds three, giving "a", three separators
        // and then the value. unitStart failed, so have is below index and the difference is
        // positive.
        out.append(static_cast<size_t>(index - have), seps.empty() ? ' ' : seps[0]);
        out.append(value);
        return out;
    }
    out.assign(s.substr(0, start));
    out.append(value);
    out.append(s.substr(unitEnd(s, start, seps)));
    return out;
}

std::string removeUnit(std::string_view s, int index, std::string_view seps) {
    size_t start = unitStart(s, index, seps);
    if (start == std::string_view::npos) return std::string(s);
    size_t end = unitEnd(s, start, seps);
    // A unit before the last takes the separator after it along, so "a b c" without unit 1 is "a
    // c". The case below cuts "a b c" without unit 2 to "a b".
    if (end < s.size()) return std::string(s.substr(0, start)) + std::string(s.substr(end + 1));
    // The last unit takes the separator before it along.
    return std::string(s.substr(0, start == 0 ? 0 : start - 1));
}

std::string_view firstUnit(std::string_view s, std::string_view seps) { return getUnit(s, 0, seps); }

std::string_view restUnits(std::string_view s, std::string_view seps) {
    // Only the first separator is skipped, so with "a  b" the rest still begins with a separator.
    // Text without one has no rest.
    size_t sep = s.find_first_of(seps);
    return sep == std::string_view::npos ? std::string_view() : s.substr(sep + 1);
}

// ---- numbers ----

int toIndex(double d) {
    // Casting NaN or a double outside the range of int is undefined in C++, so these cases are
    // settled first. Other values are cut towards zero, -2.7 to -2.
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(d);
}

// Prints the exact value of the double, rounding halves away from zero. 2.5 with no decimals gives
// "3", while 1.005 with two gives "1.00", because the stored double lies just below 1.005.
std::string fixedDecimals(double v, int digits) {
    digits = std::clamp(digits, 0, 9);
    if (!std::isfinite(v)) return ts::formatNumber(v);
    bool negative = std::signbit(v);
    int exp = 0;
    double mant = std::frexp(std::fabs(v), &exp);
    // v = m * 2^exp exactly, m an integer of at most 53 bits.
    auto m = static_cast<uint64_t>(std::ldexp(mant, 53));
    // Makes up for scaling the mantissa by 2^53. Dropping trailing zero bits then keeps the
    // fraction short: 2.5 becomes 5 * 2^-1 and needs a single fractional digit.
    exp -= 53;
    while (m != 0 && (m & 1) == 0 && exp < 0) {
        m >>= 1;
        ++exp;
    }
    // Zero has no low bit to stop at and would otherwise keep an exponent of -53, with 53 needless
    // fractional digits.
    if (m == 0) exp = 0;
    // m * 2^-k == m * 5^k / 10^k, so the digits of m * 5^k are the exact
    // decimal expansion with k of them after the point.
    BigDecimal n(m);
    size_t fracDigits = 0;
    if (exp >= 0) {
        n.mulPow(2, exp, 1u << 30, 30);
    } else {
        n.mulPow(5, -exp, 1220703125u, 13);  // 5^13
        fracDigits = static_cast<size_t>(-exp);
    }
    std::string all = n.digits();
    // Guarantees a digit before the point. 0.125 is 1 * 2^-3, which gives "125" with three
    // fractional digits, and becomes "0125".
    if (all.size() <= fracDigits) all.insert(0, fracDigits + 1 - all.size(), '0');
    size_t intLen = all.size() - fracDigits;
    auto keep = static_cast<size_t>(digits);
    // This must be read before the resize cuts the digit off. The expansion is exact, so the first
    // dropped digit alone decides.
    bool roundUp = fracDigits > keep && all[intLen + keep] >= '5';
    all.resize(intLen + std::min(keep, fracDigits));
    all.append(intLen + keep - all.size(), '0');
    if (roundUp) {
        // Carries through trailing nines. 9.99 with one decimal is cut to "99", turns to "00" and
        // gains a leading 1, so intLen grows and the result is "10.0".
        size_t i = all.size();
        while (i > 0 && all[i - 1] == '9') all[--i] = '0';
        if (i == 0) {
            all.insert(0, 1, '1');
            ++intLen;
        } else {
            ++all[i - 1];
        }
    }
    std::string out;
    // The sign is left out when all the kept digits are zero, so -0.001 with two decimals prints
    // "0.00".
    if (negative && all.find_first_not_of('0') != std::string::npos) out.push_back('-');
    out.append(all, 0, intLen);
    if (keep > 0) {
        out.push_back('.');
        out.append(all, intLen, keep);
    }
    return out;
}

// The upper bound is applied last, so hi wins if the bounds are crossed. A NaN value passes
// through unchanged.
double clamp(double v, double lo, double hi) { return std::min(std::max(v, lo), hi); }

uint32_t Random::next() {
    // Unsigned arithmetic wraps at 2^32, which the generator needs. The state moves on before the
    // output is made, so equal states give equal sequences.
    state_ = state_ * 747796405u + 2891336453u;
    // The xorshift-multiply-xorshift output step of the PCG family: a bijection,
    // so the 2^32-long period of the LCG carries over and low bits are as good
    // as high ones.
    uint32_t word = ((state_ >> ((state_ >> 28) + 4)) ^ state_) * 277803737u;
    return (word >> 22) ^ word;
}

double Random::unit() {
    // 20 bits only: the largest result, 1 - 2^-20, still prints as
    // "0.999999" with six significant digits, never as "1".
    return static_cast<double>(next() >> 12) / 1048576.0;
}

int32_t Random::range(int32_t lo, int32_t hi) {
    if (lo > hi) std::swap(lo, hi);
    // Both ends are included. The full int32 range has 2^32 values, which do not fit in 32 bits,
    // hence the 64-bit arithmetic.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;  // 1..2^32
    // Scales the random word to the span by taking the high half of the product. For 1 to 6 the
    // span is 6, and the word 0x80000000 gives offset 3, so the result is 4.
    uint64_t offset = (static_cast<uint64_t>(next()) * span) >> 32;
    return static_cast<int32_t>(static_cast<int64_t>(lo) + static_cast<int64_t>(offset));
}

// ---- vectors ----

namespace {
// As with the scalar natives, a NaN component (inf - inf) is written as 0.
std::string vectorText(Vec3 v) {
    // Only NaN is replaced; an infinite component goes on to the formatter.
    for (double* c : {&v.x, &v.y, &v.z})
        if (std::isnan(*c)) *c = 0;
    return formatVec3(v);
}
}  // namespace

std::string vectorAdd(std::string_view a, std::string_view b) {
    Vec3 x = parseVec3(a), y = parseVec3(b);
    return vectorText({x.x + y.x, x.y + y.y, x.z + y.z});
}

std::string vectorSub(std::string_view a, std::string_view b) {
    Vec3 x = parseVec3(a), y = parseVec3(b);
    return vectorText({x.x - y.x, x.y - y.y, x.z - y.z});
}

// A zero component scaled by infinity is NaN, which vectorText turns into 0.
std::string vectorScale(std::string_view a, double s) {
    Vec3 x = parseVec3(a);
    return vectorText({x.x * s, x.y * s, x.z * s});
}

double vectorDot(std::string_view a, std::string_view b) {
    Vec3 x = parseVec3(a), y = parseVec3(b);
    return x.x * y.x + x.y * y.y + x.z * y.z;
}

// The order of the arguments matters: "1 0 0" and "0 1 0" give a z of 1, and swapping them gives
// -1.
std::string vectorCross(std::string_view a, std::string_view b) {
    Vec3 x = parseVec3(a), y = parseVec3(b);
    return vectorText({x.y * y.z - x.z * y.y, x.z * y.x - x.x * y.z, x.x * y.y - x.y * y.x});
}

double vectorLen(std::string_view a) {
    Vec3 x = parseVec3(a);
    return std::sqrt(x.x * x.x + x.y * x.y + x.z * x.z);
}

std::string vectorNormalize(std::string_view a) {
    Vec3 x = parseVec3(a);
    double len = std::sqrt(x.x * x.x + x.y * x.y + x.z * x.z);
    // A zero vector has no direction, and dividing by its length would give NaN. A length that is
    // infinite, as when squaring huge components overflows, also gives the zero vector. "3 4 0"
    // has length 5 and becomes 0.6, 0.8, 0.
    if (len == 0 || !std::isfinite(len)) return vectorText({});
    return vectorText({x.x / len, x.y / len, x.z / len});
}

double vectorDist(std::string_view a, std::string_view b) {
    Vec3 x = parseVec3(a), y = parseVec3(b);
    double dx = x.x - y.x, dy = x.y - y.y, dz = x.z - y.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace grix::sim::text
