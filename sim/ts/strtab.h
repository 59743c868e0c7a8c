// Case-insensitive interning. Every name the interpreter keys a table by is
// interned once, so lookups compare and hash pointers, and the interned texts
// stay at the same address for the life of the process (the library relies on
// that: it hands interned pointers back to the host).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace grix::ts {

char lowerAscii(char c);
bool iequals(std::string_view a, std::string_view b);
std::string lowerCopy(std::string_view s);

struct IHash {
    size_t operator()(std::string_view s) const;
};
struct IEq {
    bool operator()(std::string_view a, std::string_view b) const { return iequals(a, b); }
};

using Name = const char*;  // an interned text; compare by pointer

class StringTable {
public:
    // Returns the interned copy; the first spelling seen is kept.
    Name intern(std::string_view s);
    // The interned copy if the text was interned before, else nullptr.
    Name lookup(std::string_view s) const;
    // True when p is one of this table's interned pointers.
    bool owns(const char* p) const;

private:
    std::unordered_map<std::string_view, const char*, IHash, IEq> map_;
    std::unordered_map<const char*, bool> owned_;
    std::vector<std::unique_ptr<char[]>> storage_;
};

StringTable& strings();
inline Name intern(std::string_view s) { return strings().intern(s); }

}  // namespace grix::ts
