#include "case_file.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "startup_steps.h"

namespace vesk::cases {
namespace {

// Returns -1 for a character that is no hex digit, which callers test with < 0.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr std::array<std::string_view, 10> kDirectives = {"expect", "expect-x", "args",         "stdin",    "exit",
                                                          "stderr", "library",  "library-path", "platform", "banner"};

bool isDirectiveName(std::string_view name) {
    for (std::string_view d : kDirectives) {
        if (d == name) return true;
    }
    return false;
}

bool isNameChar(char c) { return (c >= 'a' && c <= 'z') || c == '-'; }

}  // namespace

std::optional<std::vector<std::string>> startupBanner(std::string_view library) {
    bool safe;
    if (library == "Vesk") {
        safe = true;
    } else if (library == "Vesk-Unsafe" || library == "Vesk-Test") {
        safe = false;
    } else {
        return std::nullopt;
    }
    auto in = [safe](std::string_view deliverable) {
        return deliverable == "both" || (deliverable == "safe") == safe;
    };
    std::vector<std::string> lines{"Vesk: Loading"};
#define CASE_NO_BANNER(...)
#define CASE_BANNER_LINE(name, file, language, deliverable, banner) \
    if (banner && in(#deliverable)) lines.push_back(std::string("  Executed ") + file);
    VESK_STARTUP_STEPS(CASE_NO_BANNER, CASE_BANNER_LINE)
#undef CASE_NO_BANNER
#undef CASE_BANNER_LINE
    lines.emplace_back("  Vesk: Done Loading");
    return lines;
}

std::optional<std::string> unescape(std::string_view text, std::string* error) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i + 1 == text.size()) {
            *error = "a lone backslash ends the line (write \\\\ for one)";
            return std::nullopt;
        }
        char e = text[++i];
        switch (e) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 's':
                out += ' ';
                break;
            case 'd':
                out += kNumber;
                break;
            case 'n':
                *error = "\\n cannot occur in a console line";
                return std::nullopt;
            case 'x': {
                int hi = i + 1 < text.size() ? hexDigit(text[i + 1]) : -1;
                int lo = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
                if (hi < 0 || lo < 0) {
                    *error = "\\x needs two hex digits";
                    return std::nullopt;
                }
                if (hi * 16 + lo == '\n') {
                    *error = "\\x0a cannot occur in a console line";
                    return std::nullopt;
                }
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            default:
                *error = std::string("unknown escape \\") + e;
                return std::nullopt;
        }
    }
    return out;
}

std::optional<std::vector<std::string>> splitArgs(std::string_view text, std::string* error) {
    std::vector<std::string> args;
    std::string cur;
    // Tells an argument that is empty so far from no argument at all, so that runs of blanks add
    // nothing while "" does.
    bool inArg = false;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"') {
                // The closing quote does not end the argument: a"b c"d gives the single argument
                // ab cd.
                quoted = false;
            } else if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
                // Inside quotes a backslash before any other character is kept as it is, so
                // "C:\dir" needs no doubling.
                cur += text[++i];
            } else {
                cur += c;
            }
        } else if (c == ' ' || c == '\t') {
            if (inArg) args.push_back(std::move(cur));
            // A moved-from string has no guaranteed content, so it is emptied before the next
            // argument starts.
            cur.clear();
            inArg = false;
        } else if (c == '"') {
            quoted = true;
            inArg = true;  // "" is an empty argument
        } else {
            cur += c;
            inArg = true;
        }
    }
    if (quoted) {
        *error = "unterminated double quote";
        return std::nullopt;
    }
    if (inArg) args.push_back(std::move(cur));
    return args;
}

bool lineMatches(std::string_view expected, std::string_view got) {
    size_t g = 0;
    for (char c : expected) {
        if (c != kNumber) {
            if (g == got.size() || got[g] != c) return false;
            ++g;
            continue;
        }
        size_t start = g;
        while (g < got.size() && got[g] >= '0' && got[g] <= '9') ++g;
        if (g == start) return false;
    }
    return g == got.size();
}

std::string escape(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\\') {
            out += "\\\\";
        } else if (b == static_cast<unsigned char>(kNumber)) {
            out += "\\d";
        } else if (b == ' ' && i + 1 == bytes.size()) {
            out += "\\s";
        } else if (b < 0x20 || b >= 0x7f) {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

std::vector<std::string> splitLines(std::string_view output, std::string* tail) {
    std::vector<std::string> lines;
    // Start of the line being read. "a\n\nb" gives the lines "a" and "" and leaves "b" as the
    // tail; output that ends in a line feed leaves an empty tail.
    size_t start = 0;
    for (size_t nl; (nl = output.find('\n', start)) != std::string_view::npos; start = nl + 1) {
        lines.emplace_back(output.substr(start, nl - start));
    }
    tail->assign(output.substr(start));
    return lines;
}

namespace {

constexpr int kMaxFixtureDepth = 8;

// The paths ending in ".lua" that a code line holds as string literals.
std::vector<std::string> namedLuaFiles(std::string_view line) {
    std::vector<std::string> out;
    for (size_t i = 0; i < line.size(); ++i) {
        char q = line[i];
        if (q != '"' && q != '\'') continue;
        size_t close = line.find(q, i + 1);
        if (close == std::string_view::npos) break;
        std::string_view lit = line.substr(i + 1, close - i - 1);
        if (lit.size() > 4 && lit.ends_with(".lua") && lit.find_first_of(" \t\\") == std::string_view::npos)
            out.emplace_back(lit);
        i = close;
    }
    return out;
}

struct Scanner {
    ParseResult& r;
    const FileReader& read;
    bool sawExit = false;

    // One file: the case (file empty, comments "//") or a Lua fixture ("--",
    // where only expect lines are directives). False on an error, which is set.
    bool scan(std::string_view text, const std::string& file, std::vector<std::string>& chain) {
        const bool fixture = !file.empty();
        const std::string_view mark = fixture ? "--" : "//";
        int lineNo = 0;
        auto fail = [&](std::string msg) {
            if (fixture) {
                msg = file + ":" + std::to_string(lineNo) + ": " + msg;
            } else {
                r.errorLine = lineNo;
            }
            if (r.error.empty()) r.error = std::move(msg);
            return false;
        };
        size_t pos = 0;
        while (pos < text.size()) {
            ++lineNo;
            size_t nl = text.find('\n', pos);
            size_t len = nl == std::string_view::npos ? text.size() - pos : nl - pos;
            std::string_view line = text.substr(pos, len);
            pos = nl == std::string_view::npos ? text.size() : nl + 1;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

            size_t first = line.find_first_not_of(" \t");
            if (first == std::string_view::npos) continue;
            if (line.substr(first, 2) != mark) {
                if (!read) continue;
                for (const std::string& path : namedLuaFiles(line)) {
                    std::optional<std::string> named = read(path);
                    if (!named) continue;
                    if (std::find(chain.begin(), chain.end(), path) != chain.end())
                        return fail(path + " names itself through its fixtures");
                    if (chain.size() >= kMaxFixtureDepth) return fail("fixtures nest too deep at " + path);
                    chain.push_back(path);
                    bool ok = scan(*named, path, chain);
                    chain.pop_back();
                    if (!ok) {
                        if (!fixture) r.errorLine = lineNo;
                        return false;
                    }
                }
                continue;
            }
            std::string_view comment = line.substr(first + 2);

            // Recognise the directive by its name however it is spaced, so that a
            // misspelt one is reported instead of silently asserting nothing.
            size_t n = comment.find_first_not_of(' ');
            if (n == std::string_view::npos) continue;
            size_t end = n;
            while (end < comment.size() && isNameChar(comment[end])) ++end;
            if (end == n || end == comment.size() || comment[end] != ':') continue;
            std::string_view name = comment.substr(n, end - n);
            bool known = fixture ? (name == "expect" || name == "expect-x") : isDirectiveName(name);
            if (!known) {
                if (name.starts_with("expect")) return fail("unknown directive '" + std::string(name) + ":'");
                continue;
            }
            if (n != 1) {
                return fail("write the directive as '" + std::string(mark) + " " + std::string(name) + ": ...'");
            }
            std::string_view value = comment.substr(end + 1);
            if (!value.empty()) {
                if (value.front() != ' ') return fail("a space must follow '" + std::string(name) + ":'");
                value.remove_prefix(1);
            }
            if (!directive(name, value, Origin{file, lineNo, false}, fail)) return false;
        }
        return true;
    }

    template <class Fail>
    bool directive(std::string_view name, std::string_view value, const Origin& at, Fail& fail) {
        CaseFile& c = r.file;
        std::string err;
        if (name == "expect") {
            c.expected.emplace_back(value);
            c.origins.push_back(at);
        } else if (name == "expect-x") {
            auto s = unescape(value, &err);
            if (!s) return fail(err);
            c.expected.push_back(std::move(*s));
            c.origins.push_back(at);
        } else if (name == "args") {
            auto a = splitArgs(value, &err);
            if (!a) return fail(err);
            c.args.insert(c.args.end(), a->begin(), a->end());
        } else if (name == "stdin") {
            c.stdinLines.emplace_back(value);
        } else if (name == "exit") {
            if (sawExit) return fail("more than one '// exit:'");
            int v = -1;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
            if (ec != std::errc() || p != value.data() + value.size() || v < 0 || v > 255) {
                return fail("'// exit:' needs a status from 0 to 255");
            }
            c.exitStatus = v;
            sawExit = true;
        } else if (name == "library") {
            if (!c.library.empty()) return fail("more than one '// library:'");
            if (value.empty()) return fail("'// library:' needs a library name");
            c.library = value;
        } else if (name == "library-path") {
            if (value.empty()) return fail("'// library-path:' needs a library name");
            c.libraryPaths.emplace_back(value);
        } else if (name == "platform") {
            if (value != "linux" && value != "windows") return fail("'// platform:' is linux or windows");
            c.platforms.emplace_back(value);
        } else if (name == "banner") {
            std::string_view library = value.empty() ? std::string_view(c.library) : value;
            if (library.empty()) return fail("'// banner:' needs a library name or an earlier '// library:'");
            auto banner = startupBanner(library);
            if (!banner) return fail("no start-up banner is known for library " + std::string(library));
            c.expected.insert(c.expected.end(), banner->begin(), banner->end());
            c.origins.insert(c.origins.end(), banner->size(), Origin{at.file, at.line, true});
        } else if (name == "stderr") {
            if (value.empty()) return fail("an empty '// stderr:' would match anything");
            c.stderrNeedles.emplace_back(value);
        }
        return true;
    }
};

}  // namespace

ParseResult parseCaseFile(std::string_view text, const FileReader& read) {
    ParseResult r;
    Scanner s{r, read};
    std::vector<std::string> chain;
    if (!s.scan(text, "", chain)) return r;
    if (r.file.expected.empty()) {
        r.error = "the case has no '// expect:' line, so it asserts nothing";
        r.errorLine = 0;
    }
    return r;
}

}  // namespace vesk::cases
