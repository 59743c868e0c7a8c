// Every TS value is a string; numbers are kept beside their text so that
// arithmetic loops do not format and parse on every step.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace grix::ts {

// Longest numeric prefix, as C's atof reads it, but decimal only (no hex,
// no inf/nan) so that both platforms agree.
double parseNumber(std::string_view s);

// Integer text when the value is integral and fits 32 bits, else %g with six
// significant digits and an exponent of at least two digits.
std::string formatNumber(double d);

// Wrapping conversion used by the bitwise operators and `%`.
int32_t toInt32(double d);

class Value {
public:
    Value() = default;
    Value(double d) : num_(d), kind_(Kind::Num) {}
    Value(int i) : num_(i), kind_(Kind::Num) {}
    Value(bool b) : num_(b ? 1 : 0), kind_(Kind::Num) {}
    Value(std::string s) : str_(std::move(s)), kind_(Kind::Str) {}
    Value(std::string_view s) : str_(s), kind_(Kind::Str) {}
    Value(const char* s) : str_(s ? s : ""), kind_(Kind::Str) {}

    double num() const {
        if (kind_ == Kind::Str) {
            num_ = parseNumber(str_);
            kind_ = Kind::Both;
        }
        return num_;
    }
    const std::string& str() const {
        if (kind_ == Kind::Num) {
            str_ = formatNumber(num_);
            kind_ = Kind::Both;
        }
        return str_;
    }
    const char* c_str() const { return str().c_str(); }
    bool truth() const { return num() != 0; }
    bool empty() const { return kind_ != Kind::Num && str_.empty(); }
    // True when the value came from arithmetic and has no text yet.
    bool isPureNumber() const { return kind_ == Kind::Num; }

private:
    enum class Kind : uint8_t { Str, Num, Both };
    mutable std::string str_;
    mutable double num_ = 0;
    mutable Kind kind_ = Kind::Str;
};

}  // namespace grix::ts
