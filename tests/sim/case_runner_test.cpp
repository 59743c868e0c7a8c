/*
 * Checks the functions that read script case files, from single console lines up to whole files
 * with banners and fixtures. Text passes through unescape and escape, argument splitting and line
 * splitting, and parseCaseFile gathers directives into one expected console transcript plus
 * arguments, input lines, exit status and stderr needles. A raw line feed can't occur inside a
 * console line, so it is free to serve as the in-memory marker for "some number", and the escaping
 * and matching tests both rely on that. Most tests are tables of inputs and results, and failing
 * rows name their input.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "case_file.h"

namespace vesk::cases {
namespace {

using namespace std::string_literals;
using Strings = std::vector<std::string>;

TEST(CaseFileUnescape, AcceptsTheDocumentedEscapes) {
    struct Row {
        std::string in, out;
    };
    // The literal for a\x1bb is split because C++ would otherwise read the following b as a third
    // hex digit. The s suffix on the row starting with \0 keeps the zero byte, where a plain
    // literal would end and leave an empty string.
    const Row rows[] = {
        {"plain text", "plain text"},
        {"a\\x1bb", "a\x1b"s + "b"},
        {"\\x00\\xFF\\x7f", "\0\xff\x7f"s},
        {"col\\tcol", "col\tcol"},
        {"back\\\\slash", "back\\slash"},
        {"trailing\\s", "trailing "},
        {"line \\d:", "line \n:"},
        {"", ""},
    };
    for (const Row& r : rows) {
        std::string err;
        auto got = unescape(r.in, &err);
        // A fatal check is needed here, because the next line dereferences the result.
        ASSERT_TRUE(got) << r.in << ": " << err;
        EXPECT_EQ(*got, r.out) << r.in;
    }
}

TEST(CaseFileUnescape, RejectsWhatCannotBeAConsoleLine) {
    // \x0a is well-formed hex but still refused: it would yield the byte that \d uses as its
    // number marker. The other rows are short or bad hex, a lone final backslash and letters with
    // no escape meaning.
    for (const char* in : {"\\n", "a\\x0a", "\\x1", "\\xg0", "ends\\", "\\q", "\\r"}) {
        std::string err;
        EXPECT_FALSE(unescape(in, &err)) << in;
        EXPECT_FALSE(err.empty()) << in;
    }
}

TEST(CaseFileEscape, RoundTripsEveryByteButLineFeed) {
    // Line feed is left out because it is the number marker and comes back as \d, which the last
    // sample in the next loop covers.
    std::string all;
    for (int b = 0; b < 256; ++b) {
        if (b != '\n') all += static_cast<char>(b);
    }
    // The samples "\\s", "\\x41" and "\\d at \n" hold real backslashes that look like escapes.
    // Unless escape doubles the backslash, they would come back as a space, an A and a number
    // marker.
    for (const std::string& s : {all, "ends in space "s, " "s, "\\s"s, "\\x41"s, "\\d at \n"s}) {
        std::string escaped = escape(s);
        for (char c : escaped) {
            // This also catches bytes from 0x80 up: they are negative where char is signed and
            // above 0x7f where it is not, so one half of the condition fails either way.
            ASSERT_TRUE(c >= 0x20 && c < 0x7f) << "unprintable byte left in " << escaped;
        }
        // A final space must be written as \s, since a bare one at the end of a line is invisible
        // and easily lost in an editor.
        ASSERT_NE(escaped.back(), ' ');
        std::string err;
        auto back = unescape(escaped, &err);
        ASSERT_TRUE(back) << err;
        EXPECT_EQ(*back, s);
    }
}

// \d (kNumber) stands for a whole number, and for nothing else.
TEST(CaseFileMatch, ANumberMatchesDigitsOnly) {
    struct Row {
        const char* expected;
        const char* got;
        bool matches;
    };
    // Each marker needs at least one digit and takes a run of digits, so 7 and 471 both fit, while
    // an empty gap and 4x do not. Text around it must match to the very end: one extra trailing
    // space is a mismatch.
    const Row rows[] = {
        {"libts.lua:\n: in function 'nil'", "libts.lua:471: in function 'nil'", true},
        {"libts.lua:\n: in function 'nil'", "libts.lua:7: in function 'nil'", true},
        {"libts.lua:\n: in function 'nil'", "libts.lua:: in function 'nil'", false},
        {"libts.lua:\n: in function 'nil'", "libts.lua:4x: in function 'nil'", false},
        {"libts.lua:\n: in function 'nil'", "libts.lua:471: in function 'nil' ", false},
        {"\n", "2027", true},
        {"\n", "", false},
        {"\n and \n", "1 and 22", true},
        {"exact", "exact", true},
        {"exact", "exac", false},
        {"exact", "exactly", false},
    };
    for (const Row& r : rows) EXPECT_EQ(lineMatches(r.expected, r.got), r.matches) << r.expected << " / " << r.got;
}

TEST(CaseFileArgs, SplitsOnBlanksAndKeepsQuotedGroups) {
    struct Row {
        std::string in;
        Strings out;
    };
    const std::vector<Row> rows = {
        {"a b\t c ", {"a", "b", "c"}},
        {"--eval \"echo(\\\"x y\\\");\"", {"--eval", "echo(\"x y\");"}},
        {"\"\" x", {"", "x"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"back\\\\slash\" \"keep\\n\"", {"back\\slash", "keep\\n"}},
        {"", {}},
    };
    for (const Row& r : rows) {
        std::string err;
        auto got = splitArgs(r.in, &err);
        ASSERT_TRUE(got) << r.in << ": " << err;
        EXPECT_EQ(*got, r.out) << r.in;
    }
    // An unclosed quote is an error, not an argument that runs to the end of the line.
    std::string err;
    EXPECT_FALSE(splitArgs("--eval \"open", &err));
}

TEST(CaseFileParse, ReadsEveryDirectiveInOrder) {
    // The text mixes CRLF and LF endings. One space after the colon belongs to the directive, so
    // of two spaces one is kept, and a bare "expect:" stands for an empty console line. The
    // raw\x01 literal is split so that the b of byte is not read as a hex digit.
    const std::string text =
        "// expect: Executing area/x.cs.\r\n"
        "echo(\"a\");\n"
        "  // expect:  two spaces kept\n"
        "// expect:\n"
        "// expect: raw\x01"
        "byte\n"
        "// expect-x: esc\\x02\\s\r\n"
        "// args: --eval \"echo(1);\" -q\n"
        "// stdin: first\n"
        "// stdin:\n"
        "// args: --more\n"
        "// exit: 3\n"
        "// stderr: warning: x\n"
        "// a comment: not a directive\n"
        "x = \"// expect: inside code is not a directive\";\n"
        "// expect: last";  // no final line feed
    ParseResult r = parseCaseFile(text);
    ASSERT_TRUE(r.ok()) << r.errorLine << ": " << r.error;
    EXPECT_EQ(r.file.expected, (Strings{"Executing area/x.cs.", " two spaces kept", "",
                                        "raw\x01"
                                        "byte",
                                        "esc\x02 ", "last"}));
    // Repeated args lines add to one list instead of replacing it.
    EXPECT_EQ(r.file.args, (Strings{"--eval", "echo(1);", "-q", "--more"}));
    EXPECT_EQ(r.file.stdinLines, (Strings{"first", ""}));
    EXPECT_EQ(r.file.exitStatus, 3);
    EXPECT_EQ(r.file.stderrNeedles, (Strings{"warning: x"}));
}

TEST(CaseFileParse, ReportsMalformedCasesWithTheirLine) {
    struct Row {
        std::string text;
        int line;
    };
    const Row rows[] = {
        {"echo(1);\n", 0},                      // asserts nothing
        {"// stdin: x\n// exit: 1\n", 0},       // still asserts nothing
        {"// expect: a\n// expected: b\n", 2},  // misspelt
        {"// expect: a\n//expect: b\n", 2},     // badly spaced
        {"// expect: a\n// expect:b\n", 2},
        {"// expect: a\n// exit: 256\n", 2},
        {"// expect: a\n// exit: 1x\n", 2},
        {"// expect: a\n// exit: 1\n// exit: 1\n", 3},
        {"// expect: a\n// stderr:\n", 2},
        {"// expect: a\n\n// expect-x: \\n\n", 3},
        {"// expect: a\n// args: \"open\n", 2},
    };
    for (const Row& r : rows) {
        ParseResult p = parseCaseFile(r.text);
        EXPECT_FALSE(p.ok()) << r.text;
        EXPECT_EQ(p.errorLine, r.line) << r.text << " -> " << p.error;
    }
}

// The banner comes from the start-up's list: the scripts that print their
// line, the sandbox's only in the safe deliverable.
TEST(CaseFileParse, BannerIsTheLibrarysStartUp) {
    // A bare banner takes its name from the library line, while a named one picks another
    // start-up, so a single case can expect two different banners.
    ParseResult r = parseCaseFile(
        "// library: Vesk\n// banner:\n// expect: between\n// banner: Vesk-Test\n// expect: after\n");
    ASSERT_TRUE(r.ok()) << r.errorLine << ": " << r.error;
    auto safe = startupBanner("Vesk"), unsafe = startupBanner("Vesk-Unsafe");
    ASSERT_TRUE(safe && unsafe);
    EXPECT_EQ(*unsafe, *startupBanner("Vesk-Test"));
    EXPECT_EQ(safe->front(), "Vesk: Loading");
    EXPECT_EQ(safe->back(), "  Vesk: Done Loading");
    EXPECT_EQ(safe->at(1), "  Executed vesk-env.lua");
    EXPECT_EQ(safe->at(2), "  Executed vesk-env-safe.lua");
    EXPECT_EQ(unsafe->at(2), "  Executed vesk-env.cs");
    // The extra line is vesk-env-safe.lua at index 2, which is why the unsafe list already has
    // vesk-env.cs there.
    EXPECT_EQ(safe->size(), unsafe->size() + 1);
    for (const std::string& line : *safe)
        EXPECT_EQ(line.find("std.lua"), std::string::npos) << "std.lua prints nothing";
    Strings want = *safe;
    want.push_back("between");
    want.insert(want.end(), unsafe->begin(), unsafe->end());
    want.push_back("after");
    EXPECT_EQ(r.file.expected, want);

    for (const char* bad : {"// banner:\n", "// library: Other\n// banner:\n", "// banner: vesk\n"}) {
        ParseResult p = parseCaseFile(bad);
        EXPECT_FALSE(p.ok()) << bad;
        EXPECT_NE(p.errorLine, 0) << bad << " -> " << p.error;
    }
}

// A code line that names a Lua file takes that file's expect lines where it
// stands, nested ones included; comment lines and missing files add nothing.
TEST(CaseFileParse, FixtureLinesCountWhereTheCaseNamesThem) {
    std::map<std::string, std::string> files = {
        {"a/_f.lua", "-- expect: f1\nlocal g = dofile('a/_g.lua')\n  -- expect-x: f\\x01\n-- args: not one here\n"},
        {"a/_g.lua", "print(1)\n-- expect: g1\n"},
        {"a/_self.lua", "dofile(\"a/_self.lua\")\n-- expect: never\n"},
        {"a/_bad.lua", "-- expected: x\n"},
    };
    // The reader answers nullopt for an unknown path, which the parser takes as a file that adds
    // nothing. It holds files by reference, so the map must outlive it.
    FileReader read = [&files](const std::string& path) -> std::optional<std::string> {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
    ParseResult r = parseCaseFile(
        "// expect: before\n"
        "luaexec(\"a/_f.lua\"); // expect: not a directive\n"
        "// luaexec(\"a/_g.lua\");\n"
        "luaexec(\"a/_none.lua\", 'a/_g.lua');\n"
        "// expect: after\n",
        read);
    ASSERT_TRUE(r.ok()) << r.errorLine << ": " << r.error;
    // _f.lua gives f1, then g1 from the nested _g.lua, then f\x01. The commented-out call adds
    // nothing, and the later code line adds g1 a second time, so a fixture counts once per
    // mention.
    EXPECT_EQ(r.file.expected, (Strings{"before", "f1", "g1", "f\x01", "g1", "after"}));
    EXPECT_TRUE(r.file.args.empty());
    ASSERT_EQ(r.file.origins.size(), 6u);
    EXPECT_EQ(r.file.origins[2].file, "a/_g.lua");
    EXPECT_EQ(r.file.origins[2].line, 2);
    EXPECT_EQ(r.file.origins[5].file, "");
    EXPECT_EQ(r.file.origins[5].line, 5);

    // A fixture that names itself must end in an error instead of endless recursion. Errors inside
    // fixtures carry the case's line, with the fixture's own position in the message.
    ParseResult self = parseCaseFile("// expect: x\nluaexec(\"a/_self.lua\");\n", read);
    EXPECT_FALSE(self.ok());
    EXPECT_EQ(self.errorLine, 2);
    ParseResult bad = parseCaseFile("// expect: x\nluaexec(\"a/_bad.lua\");\n", read);
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(bad.errorLine, 2);
    EXPECT_NE(bad.error.find("a/_bad.lua:1"), std::string::npos) << bad.error;
    // Without a reader the names are not followed.
    EXPECT_EQ(parseCaseFile("// expect: x\nluaexec(\"a/_f.lua\");\n").file.expected, (Strings{"x"}));
}

TEST(CaseFileOutput, SplitsOnLineFeedsOnly) {
    std::string tail;
    EXPECT_EQ(splitLines("a\n\nb\r\n", &tail), (Strings{"a", "", "b\r"}));
    EXPECT_EQ(tail, "");
    // The tail receives whatever follows the last line feed, and it is overwritten on each call:
    // the empty input below must clear "unterminated".
    EXPECT_EQ(splitLines("a\nunterminated", &tail), (Strings{"a"}));
    EXPECT_EQ(tail, "unterminated");
    EXPECT_TRUE(splitLines("", &tail).empty());
    EXPECT_EQ(tail, "");
}

}  // namespace
}  // namespace vesk::cases
