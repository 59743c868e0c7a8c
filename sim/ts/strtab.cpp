/*
 * Folds ASCII case for comparing and hashing text, and keeps one permanent copy of each text that
 * differs by more than case. A string handed to intern is searched for through IHash and iequals,
 * and is copied only when no equal text is stored yet. Callers share a single table through
 * strings(), so equal names give equal pointers across the process.
 */
#include "strtab.h"

#include <cstring>

namespace grix::ts {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

std::string lowerCopy(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = lowerAscii(c);
    return r;
}

size_t IHash::operator()(std::string_view s) const {
    size_t h = 1469598103934665603ull & static_cast<size_t>(-1);
    // Folding before mixing gives "Foo" and "foo" one hash, which the map needs because IEq calls
    // them equal.
    for (char c : s) h = (h ^ static_cast<unsigned char>(lowerAscii(c))) * 1099511628211ull;
    return h;
}

Name StringTable::intern(std::string_view s) {
    auto it = map_.find(s);
    if (it != map_.end()) return it->second;
    auto buf = std::make_unique<char[]>(s.size() + 1);
    std::memcpy(buf.get(), s.data(), s.size());
    buf[s.size()] = 0;
    const char* p = buf.get();
    storage_.push_back(std::move(buf));
    // The key views the table's own buffer, not the caller's text, so it stays valid when storage_
    // grows.
    map_.emplace(std::string_view(p, s.size()), p);
    owned_.emplace(p, true);
    return p;
}

Name StringTable::lookup(std::string_view s) const {
    auto it = map_.find(s);
    return it == map_.end() ? nullptr : it->second;
}

bool StringTable::owns(const char* p) const { return owned_.count(p) != 0; }

StringTable& strings() {
    static StringTable* table = new StringTable;  // never destroyed: pointers outlive exit paths
    return *table;
}

}  // namespace grix::ts
