// TS string built-ins: thin natives over engine/textutil.
#include <climits>

#include "engine/builtins.h"
#include "engine/textutil.h"
#include "ts/interp.h"

namespace grix::sim {

namespace {

using ts::Args;
using ts::Interp;
using ts::Value;

// Script numbers are doubles; positions, counts and unit indexes in these natives are turned into
// int here, so they share one conversion.
int index(const Value& v) { return text::toIndex(v.num()); }

// Counts bytes, not characters: a letter that takes two bytes in UTF-8 adds 2.
Value strLen(Interp&, SimObject*, const Args& a) { return Value(static_cast<double>(a[0].str().size())); }
Value strLwr(Interp&, SimObject*, const Args& a) { return Value(text::toLower(a[0].str())); }
Value strUpr(Interp&, SimObject*, const Args& a) { return Value(text::toUpper(a[0].str())); }
Value strStr(Interp&, SimObject*, const Args& a) { return Value(text::find(a[0].str(), a[1].str())); }
// Without a third argument the search starts at offset 0.
Value strPos(Interp&, SimObject*, const Args& a) {
    return Value(text::find(a[0].str(), a[1].str(), a.size() > 2 ? index(a[2]) : 0));
}
// The character is the first byte of the second argument; an empty one finds nothing.
Value strChr(Interp&, SimObject*, const Args& a) {
    const std::string& c = a[1].str();
    return c.empty() ? Value("") : Value(text::fromFirst(a[0].str(), c[0]));
}
// Has the same guard as strChr: c[0] of an empty string is the terminating zero byte, so without
// the guard this would search for that byte instead of finding nothing.
Value strRChr(Interp&, SimObject*, const Args& a) {
    const std::string& c = a[1].str();
    return c.empty() ? Value("") : Value(text::fromLast(a[0].str(), c[0]));
}
Value strCmp(Interp&, SimObject*, const Args& a) { return Value(text::compare(a[0].str(), a[1].str())); }
Value strICmp(Interp&, SimObject*, const Args& a) { return Value(text::compareNoCase(a[0].str(), a[1].str())); }
Value strReplace(Interp& in, SimObject*, const Args& a) {
    const std::string &s = a[0].str(), &from = a[1].str(), &to = a[2].str();
    // Each match may grow the text by the replacement's length: a long text
    // of short matches would be built whole before the result is checked.
    if (!from.empty() && to.size() > from.size()) {
        // Counts matches without overlap by stepping over the whole of each one: "aa" occurs twice
        // in "aaaa". The test for an empty search text above is also what makes this loop end,
        // since a step of length 0 would find the same place for ever.
        size_t n = 0;
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + from.size())) ++n;
        // This is the exact length of the result: replacing "aa" by five characters in "aaaa"
        // gives 4 + 2 * (5 - 2) = 10. A replacement that is no longer than the match cannot
        // lengthen the text, so that case skips the count. If the result does not fit, the script
        // gets an empty Value and nothing is built.
        if (!in.fitsStringLimit(s.size() + n * (to.size() - from.size()), "strreplace")) return Value();
    }
    return Value(text::replaceAll(s, from, to));
}
// A missing count is passed on as -1, so a script that writes -1 itself takes the same path.
Value getSubStr(Interp&, SimObject*, const Args& a) {
    return Value(text::subStr(a[0].str(), index(a[1]), a.size() > 2 ? index(a[2]) : -1));
}
Value trim(Interp&, SimObject*, const Args& a) { return Value(text::trim(a[0].str())); }
Value lTrim(Interp&, SimObject*, const Args& a) { return Value(text::trimLeft(a[0].str())); }
Value rTrim(Interp&, SimObject*, const Args& a) { return Value(text::trimRight(a[0].str())); }
Value stripChars(Interp&, SimObject*, const Args& a) { return Value(text::stripChars(a[0].str(), a[1].str())); }
Value collapseEscape(Interp&, SimObject*, const Args& a) { return Value(text::collapseEscape(a[0].str())); }
Value expandEscape(Interp&, SimObject*, const Args& a) { return Value(text::expandEscape(a[0].str())); }

// One set of natives per kind of unit; the separator set is the template
// argument, with the name of the function that sets a unit for its messages.
template <const std::string_view& Seps, const char* SetName>
struct Units {
    // The members are static, so that each one is a plain function pointer that fits the table
    // below. Words, fields and records differ in nothing but the separator set and the name used
    // in messages.
    static Value get(Interp&, SimObject*, const Args& a) { return Value(text::getUnit(a[0].str(), index(a[1]), Seps)); }
    // Without a last index the range is open: INT_MAX lies past any unit, so the units run to the
    // end of the text.
    static Value getRange(Interp&, SimObject*, const Args& a) {
        int last = a.size() > 2 ? index(a[2]) : INT_MAX;
        return Value(text::getUnits(a[0].str(), index(a[1]), last, Seps));
    }
    static Value count(Interp&, SimObject*, const Args& a) { return Value(text::unitCount(a[0].str(), Seps)); }
    static Value set(Interp& in, SimObject*, const Args& a) {
        const std::string &s = a[0].str(), &value = a[2].str();
        int i = index(a[1]);
        // An index far past the end pads with separators up to it ("1e9" is
        // a gigabyte), so the padded length is checked before it is built.
        size_t have = 0;
        // Each separator found means one more unit, so a text with two separators has units 0 to
        // 2, and an index up to the count needs no padding.
        for (char c : s) have += Seps.find(c) != std::string_view::npos;
        // For "a b c" and index 5, three separators are missing, so the length tested is 5 + 3
        // plus that of the value. The test for i > 0 has to come first, because a negative index
        // cast to size_t would look enormous. An index within the text skips the check, as there
        // is no padding to build.
        if (i > 0 && static_cast<size_t>(i) > have &&
            !in.fitsStringLimit(s.size() + (static_cast<size_t>(i) - have) + value.size(), SetName))
            return Value();
        // A zero, negative or existing index arrives here unchecked, and setUnit deals with it.
        return Value(text::setUnit(s, i, value, Seps));
    }
    static Value remove(Interp&, SimObject*, const Args& a) {
        return Value(text::removeUnit(a[0].str(), index(a[1]), Seps));
    }
    // Of the three kinds, words alone have this and rest listed in the table; fields and records
    // do not offer them to scripts.
    static Value first(Interp&, SimObject*, const Args& a) { return Value(text::firstUnit(a[0].str(), Seps)); }
    static Value rest(Interp&, SimObject*, const Args& a) { return Value(text::restUnits(a[0].str(), Seps)); }
};

// Named arrays, because a string literal cannot be a template argument. The address of each is
// part of the type, and the text is what the string limit check receives as the function's name.
constexpr char kSetWord[] = "setWord";
constexpr char kSetField[] = "setField";
constexpr char kSetRecord[] = "setRecord";
using Words = Units<text::kWordSeps, kSetWord>;
using Fields = Units<text::kFieldSeps, kSetField>;
using Records = Units<text::kRecordSeps, kSetRecord>;

// Each row gives the script name, the native, its least and greatest argument count, and a usage
// text. Natives with an optional argument, such as strpos, getSubStr and getWords, test a.size()
// before reading it; the others rely on the counts given here.
const ts::NativeDef kDefs[] = {
    {"strLen", strLen, 1, 1, "strLen(string)"},
    {"strLwr", strLwr, 1, 1, "strLwr(string)"},
    {"strUpr", strUpr, 1, 1, "strUpr(string)"},
    {"strstr", strStr, 2, 2, "strstr(string, substring)"},
    {"strpos", strPos, 2, 3, "strpos(string, substring [, offset])"},
    {"strchr", strChr, 2, 2, "strchr(string, char)"},
    {"strrchr", strRChr, 2, 2, "strrchr(string, char)"},
    {"strcmp", strCmp, 2, 2, "strcmp(string1, string2)"},
    {"stricmp", strICmp, 2, 2, "stricmp(string1, string2)"},
    {"strreplace", strReplace, 3, 3, "strreplace(string, from, to)"},
    {"getSubStr", getSubStr, 2, 3, "getSubStr(string, start [, count])"},
    {"trim", trim, 1, 1, "trim(string)"},
    {"ltrim", lTrim, 1, 1, "ltrim(string)"},
    {"rtrim", rTrim, 1, 1, "rtrim(string)"},
    {"stripChars", stripChars, 2, 2, "stripChars(string, chars)"},
    {"collapseEscape", collapseEscape, 1, 1, "collapseEscape(string)"},
    {"expandEscape", expandEscape, 1, 1, "expandEscape(string)"},

    {"getWord", Words::get, 2, 2, "getWord(text, index)"},
    {"getWords", Words::getRange, 2, 3, "getWords(text, first [, last])"},
    {"getWordCount", Words::count, 1, 1, "getWordCount(text)"},
    {"setWord", Words::set, 3, 3, "setWord(text, index, word)"},
    {"removeWord", Words::remove, 2, 2, "removeWord(text, index)"},
    {"firstWord", Words::first, 1, 1, "firstWord(text)"},
    {"restWords", Words::rest, 1, 1, "restWords(text)"},

    {"getField", Fields::get, 2, 2, "getField(text, index)"},
    {"getFields", Fields::getRange, 2, 3, "getFields(text, first [, last])"},
    {"getFieldCount", Fields::count, 1, 1, "getFieldCount(text)"},
    {"setField", Fields::set, 3, 3, "setField(text, index, field)"},
    {"removeField", Fields::remove, 2, 2, "removeField(text, index)"},

    {"getRecord", Records::get, 2, 2, "getRecord(text, index)"},
    {"getRecords", Records::getRange, 2, 3, "getRecords(text, first [, last])"},
    {"getRecordCount", Records::count, 1, 1, "getRecordCount(text)"},
    {"setRecord", Records::set, 3, 3, "setRecord(text, index, record)"},
    {"removeRecord", Records::remove, 2, 2, "removeRecord(text, index)"},
};

}  // namespace

// Registered under the empty namespace, so scripts call these without an object.
void registerStringBuiltins(ts::Interp& in) {
    in.defineNatives("", kDefs);
}

}  // namespace grix::sim
