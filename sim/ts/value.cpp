/*
 * Converts between the text and number forms of a value without depending on platform differences
 * in the C library. parseNumber scans the numeric prefix itself and calls strtod only when the
 * short integer path does not apply. formatNumber goes the other way, and toInt32 narrows a double
 * to 32 bits by wrapping.
 */
#include "value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace grix::ts {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

double parseNumber(std::string_view s) {
    size_t i = 0, n = s.size();
    while (i < n && isSpace(s[i])) ++i;
    size_t start = i;
    bool neg = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        neg = s[i] == '-';
        ++i;
    }
    size_t intStart = i;
    // Fast path: a plain integer of up to 15 digits is exact in a double.
    uint64_t acc = 0;
    while (i < n && isDigit(s[i]) && i - intStart < 15) acc = acc * 10 + static_cast<uint64_t>(s[i++] - '0');
    bool sawDigits = i > intStart;
    // A sixteenth digit, a point or an exponent leaves this path; "12abc" ends here as 12, and
    // "abc" as 0.
    if (i >= n || (!isDigit(s[i]) && s[i] != '.' && s[i] != 'e' && s[i] != 'E')) {
        if (!sawDigits) return 0;
        double d = static_cast<double>(acc);
        return neg ? -d : d;
    }
    while (i < n && isDigit(s[i])) ++i, sawDigits = true;
    if (i < n && s[i] == '.') {
        size_t f = i + 1;
        while (f < n && isDigit(s[f])) ++f;
        if (f > i + 1) sawDigits = true;
        i = f;
    }
    if (!sawDigits) return 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        size_t e = i + 1;
        if (e < n && (s[e] == '+' || s[e] == '-')) ++e;
        // An exponent counts only if a digit follows, so "2e+" reads as 2.
        if (e < n && isDigit(s[e])) {
            while (e < n && isDigit(s[e])) ++e;
            i = e;
        }
    }
    // The copy supplies the terminator strtod needs and ends at the scanned prefix.
    std::string prefix(s.substr(start, i - start));
    return std::strtod(prefix.c_str(), nullptr);
}

std::string formatNumber(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d < 0 ? "-inf" : "inf";
    // The range test keeps the int cast defined: 2147483647 prints in full, 2147483648 as
    // 2.14748e+09.
    if (d == std::floor(d) && d >= -2147483648.0 && d <= 2147483647.0) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(d));
        return buf;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.6g", d);
    // Some C runtimes write three exponent digits; the language wants at least two.
    char* e = std::strchr(buf, 'e');
    if (e) {
        char* digits = e + 2;  // after 'e' and its sign
        size_t len = std::strlen(digits);
        while (len > 2 && digits[0] == '0') {
            // Moving len bytes carries the terminator along, so "1e+010" becomes "1e+10".
            std::memmove(digits, digits + 1, len);
            --len;
        }
    }
    return buf;
}

int32_t toInt32(double d) {
    if (!std::isfinite(d)) return 0;
    double t = std::trunc(d);
    // Going through int64_t and uint32_t keeps the low 32 bits: 4294967297 gives 1, and 3000000000
    // gives -1294967296.
    if (t >= -9.2e18 && t <= 9.2e18) return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(t)));
    return 0;
}

}  // namespace grix::ts
