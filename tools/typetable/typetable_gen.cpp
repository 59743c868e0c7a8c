// typetable-gen: writes scripts/libgrix-types.lua, the grix library's
// predefined class tree and forced types, from what the host at hand tells:
//   - the game's own TS scripts (every method they define gets its object
//     typed, every serverCmd its client), plus the rule file's boolean rows;
//   - the host's dumpConsoleClasses / dumpConsoleFunctions output (every
//     method of every namespace gets its object typed), plus the fields,
//     results and arguments that the rule file marks;
//   - the rule file's class tree and its hand-kept rows, copied as they are.
// Usage and the rule file's format: docs/server/type-table.md.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool isWord(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), isWordChar); }

bool isDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A forced-type key taken apart: "Ns::name:i", "name:i", "Ns::name", "name"
// or "Ns.field". The form rules are those grix.type checks, so a key that
// passes here cannot stop the script.
struct Key {
    std::string ns, name, field;  // field set only for "Ns.field"
    std::string arg;              // argument position, digits, or empty
};

bool parseKey(const std::string& text, Key& k) {
    k = Key{};
    std::string rest = text;
    if (size_t dot = rest.find('.'); dot != std::string::npos) {
        k.ns = rest.substr(0, dot);
        k.field = rest.substr(dot + 1);
        return isWord(k.ns) && isWord(k.field);
    }
    if (size_t sep = rest.find("::"); sep != std::string::npos) {
        k.ns = rest.substr(0, sep);
        rest = rest.substr(sep + 2);
        if (!isWord(k.ns)) return false;
    }
    if (size_t colon = rest.find(':'); colon != std::string::npos) {
        k.arg = rest.substr(colon + 1);
        rest = rest.substr(0, colon);
        if (!isDigits(k.arg)) return false;
    }
    k.name = rest;
    return isWord(k.name);
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw Failure("cannot read " + p.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// What the host's dumps say, names spelled as declared.
struct Dumps {
    struct Ns {
        std::string name, parent;  // parent set for engine classes only
        bool engineClass = false;
        std::vector<std::string> fields, methods;
    };
    std::vector<Ns> spaces;                // in the dumps' order
    std::map<std::string, size_t> byName;  // lower-cased name to index
    std::map<std::string, std::string> functions;  // lower-cased to spelled

    Ns& space(const std::string& name) {
        auto [it, fresh] = byName.try_emplace(lower(name), spaces.size());
        if (fresh) spaces.push_back(Ns{name, "", false, {}, {}});
        return spaces[it->second];
    }
    const Ns* find(const std::string& name) const {
        auto it = byName.find(lower(name));
        return it == byName.end() ? nullptr : &spaces[it->second];
    }
};

void readDumps(const fs::path& path, Dumps& d) {
    std::vector<std::string> lines = splitLines(readFile(path));
    enum { None, Classes, Functions } block = None;
    Dumps::Ns* current = nullptr;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        auto fail = [&](const std::string& why) {
            throw Failure(path.string() + ":" + std::to_string(i + 1) + ": " + why + ": " + line);
        };
        if (block == None) {
            // Other console output around the blocks is not ours to read.
            if (line == "begin classes") block = Classes;
            if (line == "begin functions") block = Functions;
            current = nullptr;
            continue;
        }
        if (line == (block == Classes ? "end classes" : "end functions")) {
            block = None;
            continue;
        }
        std::vector<std::string> w = words(line);
        if (w.size() < 2) fail("not a dump record");
        bool indented = line[0] == ' ';
        if (!indented && block == Classes && w[0] == "class") {
            current = &d.space(w[1]);
            current->engineClass = true;
            for (size_t j = 2; j < w.size(); ++j)
                if (w[j].rfind("parent=", 0) == 0) current->parent = w[j].substr(7);
        } else if (!indented && block == Functions && w[0] == "namespace") {
            current = &d.space(w[1]);
        } else if (!indented && block == Functions && w[0] == "function") {
            d.functions.emplace(lower(w[1]), w[1]);
        } else if (indented && current && w[0] == "method") {
            current->methods.push_back(w[1]);
        } else if (indented && current && block == Classes && w[0] == "field") {
            current->fields.push_back(w[1]);
        } else {
            fail("not a dump record");
        }
    }
    if (block != None) throw Failure(path.string() + ": a dump block has no end line");
}

// Function definitions of TS source, in source order: "name" or "Ns::name".
// Comments and strings are skipped, so a definition quoted in a string or
// commented out does not count.
void scanScript(const std::string& src, std::vector<std::string>& out) {
    std::vector<std::string> toks;  // words, "::", and single punctuation
    size_t i = 0, n = src.size();
    while (i < n) {
        char c = src[i];
        if (c == '/' && i + 1 < n && src[i + 1] == '/') {
            while (i < n && src[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && src[i + 1] == '*') {
            size_t end = src.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 2;
        } else if (c == '"' || c == '\'') {
            for (++i; i < n && src[i] != c; ++i)
                if (src[i] == '\\') ++i;
            ++i;
            toks.emplace_back("\"");
        } else if (isWordChar(c)) {
            size_t start = i;
            while (i < n && isWordChar(src[i])) ++i;
            toks.push_back(src.substr(start, i - start));
        } else if (c == ':' && i + 1 < n && src[i + 1] == ':') {
            toks.emplace_back("::");
            i += 2;
        } else {
            if (!std::isspace(static_cast<unsigned char>(c))) toks.emplace_back(1, c);
            ++i;
        }
    }
    auto ident = [&](size_t k) {
        return k < toks.size() && isWord(toks[k]) && !std::isdigit(static_cast<unsigned char>(toks[k][0]));
    };
    for (size_t k = 0; k + 2 < toks.size(); ++k) {
        if (lower(toks[k]) != "function" || !ident(k + 1)) continue;
        // "%function(" or "a.function(" use the word, they define nothing.
        if (k > 0 && (toks[k - 1] == "%" || toks[k - 1] == "$" || toks[k - 1] == ".")) continue;
        if (toks[k + 2] == "(") {
            out.push_back(toks[k + 1]);
        } else if (toks[k + 2] == "::" && ident(k + 3) && k + 4 < toks.size() && toks[k + 4] == "(") {
            out.push_back(toks[k + 1] + "::" + toks[k + 3]);
        }
    }
}

struct Rules {
    struct Class {
        std::string name, parent;
    };
    struct Row {
        std::string key, type;  // type "object" or "bool"
        int line;
    };
    std::vector<Class> classes;
    std::vector<Row> scriptBools, marks, confirmed, hand;
};

Rules readRules(const fs::path& path) {
    Rules r;
    std::set<std::string> declared;
    std::vector<std::string> lines = splitLines(readFile(path));
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            throw Failure(path.string() + ":" + std::to_string(i + 1) + ": " + why);
        };
        if (w[0] == "class") {
            if (w.size() < 2 || w.size() > 3 || !isWord(w[1])) fail("expected: class NAME [PARENT]");
            if (declared.count(lower(w[1]))) fail("class " + w[1] + " is declared twice");
            std::string parent = w.size() == 3 ? w[2] : "";
            if (!parent.empty() && !declared.count(lower(parent)))
                fail("parent " + parent + " must be declared before " + w[1]);
            declared.insert(lower(w[1]));
            r.classes.push_back({w[1], parent});
            continue;
        }
        std::vector<Rules::Row>* into = w[0] == "script"      ? &r.scriptBools
                                        : w[0] == "mark"      ? &r.marks
                                        : w[0] == "confirmed" ? &r.confirmed
                                        : w[0] == "hand"      ? &r.hand
                                                              : nullptr;
        if (!into) fail("unknown rule '" + w[0] + "'");
        if (w.size() != 3) fail("expected: " + w[0] + " KEY object|bool");
        Key k;
        if (!parseKey(w[1], k)) fail("'" + w[1] + "' is not a key of a forced type");
        if (w[2] != "object" && w[2] != "bool") fail("the type is object or bool, not '" + w[2] + "'");
        if (into == &r.scriptBools && (w[2] != "bool" || !k.field.empty() || !k.arg.empty()))
            fail("a script row is a boolean result: script NAME bool or script Ns::NAME bool");
        into->push_back({w[1], w[2], static_cast<int>(i + 1)});
    }
    return r;
}

// One group of rows; a key stands once in it, and two rows of one key with
// different types are the maintainer's mistake.
struct Group {
    std::vector<std::string>& notes;
    std::vector<std::pair<std::string, std::string>> rows;
    std::map<std::string, std::string> seen;

    void add(const std::string& key, const std::string& type) {
        // grix.type would raise on it and stop the start-up.
        if (Key k; !parseKey(key, k)) {
            notes.push_back("'" + key + "' has no key form; left out");
            return;
        }
        auto [it, fresh] = seen.emplace(lower(key), type);
        if (fresh) {
            rows.emplace_back(key, type);
        } else if (it->second != type) {
            throw Failure("'" + key + "' is typed both " + it->second + " and " + type);
        }
    }
};

struct Options {
    fs::path rules, output;
    std::vector<fs::path> dumps, scripts;
};

std::vector<fs::path> scriptFiles(const fs::path& root) {
    if (!fs::is_directory(root)) return {root};
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && lower(e.path().extension().string()) == ".cs") files.push_back(e.path());
    // The order of a directory listing is the file system's; the output must not be.
    std::sort(files.begin(), files.end(), [&](const fs::path& a, const fs::path& b) {
        return lower(fs::relative(a, root).generic_string()) < lower(fs::relative(b, root).generic_string());
    });
    return files;
}

std::string generate(const Options& opt) {
    Rules rules = readRules(opt.rules);
    Dumps dumps;
    for (const fs::path& p : opt.dumps) readDumps(p, dumps);
    std::vector<std::string> notes;

    // The tree is the rule file's; it must agree with the host's own.
    std::set<std::string> inTree;
    for (const Rules::Class& c : rules.classes) {
        inTree.insert(lower(c.name));
        const Dumps::Ns* d = dumps.find(c.name);
        if (!d || !d->engineClass) {
            notes.push_back("class " + c.name + " is not in the dumps");
        } else if (lower(d->parent) != lower(c.parent)) {
            throw Failure("the dumps give " + c.name + " the parent '" + d->parent + "', the rules '" + c.parent +
                          "': correct the rule file's tree");
        }
    }
    for (const Dumps::Ns& d : dumps.spaces)
        if (d.engineClass && !inTree.count(lower(d.name))) notes.push_back("class " + d.name + " is not in the tree");

    // Group 1: the game's scripts.
    std::vector<std::string> defs;
    for (const fs::path& root : opt.scripts)
        for (const fs::path& f : scriptFiles(root)) scanScript(readFile(f), defs);
    std::set<std::string> defined;
    Group g1{notes, {}, {}};
    for (const std::string& def : defs) {
        defined.insert(lower(def));
        if (def.find("::") != std::string::npos || lower(def).rfind("servercmd", 0) == 0) g1.add(def + ":1", "object");
    }
    for (const Rules::Row& row : rules.scriptBools) {
        if (!defined.count(lower(row.key))) notes.push_back("script row " + row.key + " names no function of the scripts");
        g1.add(row.key, "boolean");
    }

    // Group 2: the dumps.
    Group g2{notes, {}, {}};
    for (const Dumps::Ns& d : dumps.spaces)
        for (const std::string& m : d.methods) g2.add(d.name + "::" + m + ":1", "object");
    auto isBelow = [&](const Dumps::Ns& d, const std::string& ancestor) {
        const Dumps::Ns* at = &d;
        for (int depth = 0; at && depth < 256; ++depth) {
            if (lower(at->name) == lower(ancestor)) return true;
            at = at->parent.empty() ? nullptr : dumps.find(at->parent);
        }
        return false;
    };
    for (const Rules::Row& row : rules.marks) {
        Key k;
        parseKey(row.key, k);
        std::string suffix = k.arg.empty() ? "" : ":" + k.arg;
        bool found = false;
        if (!k.field.empty()) {
            // A field's row stands under every class that has it.
            for (const Dumps::Ns& d : dumps.spaces) {
                if (!d.engineClass || !isBelow(d, k.ns)) continue;
                for (const std::string& f : d.fields)
                    if (lower(f) == lower(k.field)) {
                        g2.add(d.name + "." + f, row.type);
                        found = true;
                    }
            }
        } else if (k.ns.empty()) {
            if (auto it = dumps.functions.find(lower(k.name)); it != dumps.functions.end()) {
                g2.add(it->second + suffix, row.type);
                found = true;
            }
        } else if (const Dumps::Ns* d = dumps.find(k.ns)) {
            for (const std::string& m : d->methods)
                if (lower(m) == lower(k.name)) {
                    g2.add(d->name + "::" + m + suffix, row.type);
                    found = true;
                }
        }
        if (!found) {
            // The rule file speaks for the whole game; a host that lacks the
            // name still gets the row, and the maintainer hears of it.
            notes.push_back("mark " + row.key + " is not in the dumps");
            g2.add(row.key, row.type);
        }
    }
    Group g3{notes, {}, {}}, g4{notes, {}, {}};
    for (const Rules::Row& row : rules.confirmed) g3.add(row.key, row.type == "bool" ? "boolean" : row.type);
    for (const Rules::Row& row : rules.hand) g4.add(row.key, row.type == "bool" ? "boolean" : row.type);

    std::ostringstream out;
    out << "-- The grix library's predefined class tree and forced types. Written by\n"
           "-- tools/typetable (typetable-gen) from the host's scripts and console dumps\n"
           "-- and tools/typetable/rules.txt: regenerate it, do not edit it (docs/server/type-table.md).\n";
    for (const Rules::Class& c : rules.classes) {
        out << "grix.class(\"" << c.name << "\"";
        if (!c.parent.empty()) out << ", \"" << c.parent << "\"";
        out << ")\n";
    }
    const char* titles[] = {"the game's scripts", "the host's dumps", "the host's dumps, confirmed by hand",
                            "entered by hand"};
    const Group* groups[] = {&g1, &g2, &g3, &g4};
    for (int i = 0; i < 4; ++i) {
        out << "-- " << i + 1 << ": " << titles[i] << "\n";
        for (const auto& [key, type] : groups[i]->rows) out << "grix.type(\"" << key << "\", \"" << type << "\")\n";
    }
    out << "print(\"  Executed libgrix-types.lua\")\n";

    for (const std::string& note : notes) std::cerr << "typetable-gen: note: " << note << "\n";
    std::cerr << "typetable-gen: " << rules.classes.size() << " classes; rows: " << g1.rows.size() << " + "
              << g2.rows.size() << " + " << g3.rows.size() << " + " << g4.rows.size() << "\n";
    return out.str();
}

int usage() {
    std::cerr << "usage: typetable-gen --rules FILE --dumps FILE... [--scripts DIR|FILE]...\n"
                 "                     [--output FILE]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return usage();
        fs::path v = argv[++i];
        if (a == "--rules") opt.rules = v;
        else if (a == "--dumps") opt.dumps.push_back(v);
        else if (a == "--scripts") opt.scripts.push_back(v);
        else if (a == "--output") opt.output = v;
        else return usage();
    }
    if (opt.rules.empty() || opt.dumps.empty()) return usage();
    try {
        std::string text = generate(opt);
        if (opt.output.empty()) {
            std::cout << text;
        } else {
            // Written whole or not at all, so a failed run leaves the old script.
            fs::path tmp = opt.output;
            tmp += ".tmp";
            {
                std::ofstream f(tmp, std::ios::binary);
                f << text;
                if (!f.flush()) throw Failure("cannot write " + tmp.string());
            }
            fs::rename(tmp, opt.output);
        }
    } catch (const std::exception& e) {
        std::cerr << "typetable-gen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
