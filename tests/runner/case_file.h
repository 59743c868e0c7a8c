// The directives of a script case (tests/cases/<area>/<case>.cs) and the
// byte escaping shared by `// expect-x:` and the runner's reports.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::cases {

// Where an expected line was written: the case itself (file empty) or a Lua
// fixture it names, and the directive's line; banner lines carry `banner`.
struct Origin {
    std::string file;
    int line = 0;
    bool banner = false;
};

struct CaseFile {
    std::vector<std::string> expected;       // console lines, in order
    std::vector<Origin> origins;             // one per expected line
    std::vector<std::string> args;           // extra grix-sim arguments, before --exec
    std::vector<std::string> stdinLines;     // typed into the console, in order
    std::vector<std::string> stderrNeedles;  // each must occur somewhere in stderr
    std::string library;                     // `// library: NAME`: loaded with --library at start
    std::vector<std::string> libraryPaths;   // `// library-path: NAME`: its path in $CaseLib[NAME]
    std::vector<std::string> platforms;      // `// platform: linux|windows`: runs only there; none: everywhere
    int exitStatus = 0;
};

struct ParseResult {
    CaseFile file;
    std::string error;  // empty when the case is well formed
    int errorLine = 0;  // 1-based; 0 for errors about the whole file

    bool ok() const { return error.empty(); }
};

// A file of the game directory by its path there; nullopt when there is none.
using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

// The expected lines are the `// expect:` lines in the order they stand, and
// a code line that names a Lua file in a string literal ("area/_x.lua") takes,
// at that place, the `-- expect:` lines of that file (and of the Lua files it
// names in turn). Without a reader, no file is looked at.
ParseResult parseCaseFile(std::string_view text, const FileReader& read = {});

// `// banner: NAME`: the lines that the library NAME (Vesk, Vesk-Unsafe,
// Vesk-Test) prints when its whole start-up runs, from scripts/startup.list;
// nullopt for another name. A bare `// banner:` is the case's `// library:`.
std::optional<std::vector<std::string>> startupBanner(std::string_view library);

// The `// expect-x:` escapes: \xHH, \t, \\ and \s (a space, so that a trailing
// one survives editors), and \d, which matches a number (one or more
// decimal digits, as many as stand there): a line number of the library's
// own scripts, which moves whenever they change. \d is kept as kNumber, a
// line feed, which no console line holds. On failure returns nullopt and
// sets *error.
constexpr char kNumber = '\n';
std::optional<std::string> unescape(std::string_view text, std::string* error);

// Whether a console line is the expected one: byte for byte, a kNumber
// standing for a number.
bool lineMatches(std::string_view expected, std::string_view got);

// `// args:` splitting: on spaces and tabs; a "..." group is one argument (or
// part of one), and in it \" and \\ stand for a quote and a backslash.
std::optional<std::vector<std::string>> splitArgs(std::string_view text, std::string* error);

// The inverse of unescape for reports: control bytes, DEL and bytes >= 0x80 as
// \xHH, backslash as \\, a trailing space as \s, kNumber as \d. Pasting the
// result after `// expect-x: ` gives back the same bytes.
std::string escape(std::string_view bytes);

// Console output split into lines, each of which ended with "\n". Bytes after
// the last "\n" are returned in *tail (the sim must not leave any).
std::vector<std::string> splitLines(std::string_view output, std::string* tail);

}  // namespace vesk::cases
