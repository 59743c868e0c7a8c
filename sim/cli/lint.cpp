/*
 * Runs luacheck once for each add-on folder that holds a Lua file and turns its plain output into
 * totals and a list. lintAddOns first finds the program and the standard, then has hostStandard
 * write a temporary config that extends the standard with the functions the interpreter knows at
 * that moment, so whatever defines those functions must have run before. A missing prerequisite
 * ends the lint with a message and status 0.
 */
#include "cli/lint.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "ts/interp.h"

namespace grix::sim::cli {

namespace fs = std::filesystem;

namespace {

// Searches at any depth and stops at the first match. A folder that cannot be opened gives false.
bool hasLuaFile(const fs::path& dir) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string ext = it->path().extension().string();
        // The extension is lowercased so that Main.LUA counts too; the unsigned char parameter
        // keeps bytes above 127 from reaching tolower as negative values.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".lua" && it->is_regular_file(ec)) return true;
    }
    return false;
}

// One line of luacheck output and the folder it came from, held back until every add-on is done
// because the totals are printed first.
struct Finding {
    std::string addon;
    std::string line;
};

// The standards with one more, vesk_host: the TS functions of the running
// host as fields of grix, which reaches them. The file is the caller's to
// remove; empty on failure.
fs::path hostStandard(ts::Interp& in, const fs::path& standard) {
    std::string text;
    {
        std::ifstream base(standard, std::ios::binary);
        std::ostringstream all;
        all << base.rdbuf();
        if (!base.is_open()) return {};
        text = all.str();
    }
    std::vector<std::string> names;
    for (const auto& [name, slot] : in.globalNamespace()->funcs)
        if (in.isFunction(name)) names.emplace_back(name);
    // Sorted so that the config text does not depend on the order of the function table.
    std::sort(names.begin(), names.end());
    // The config is itself Lua, so the extra standard is simply one more assignment after the base
    // text.
    text += "\n-- The TS functions of the host that grix-sim --check runs in.\nstds.vesk_host = {read_globals = {grix = {fields = {\n";
    for (const std::string& name : names) {
        // Each name becomes a bare Lua table key. One such as 2fast or a::b would be a syntax
        // error that spoils the whole config, so it is left out.
        bool word = !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0])) &&
                    std::all_of(name.begin(), name.end(),
                                [](unsigned char c) { return std::isalnum(c) || c == '_'; });
        if (word) text += "    " + name + " = {},\n";
    }
    text += "}}}}\n";
    // Sixteen random hex digits keep runs that share a temporary folder from using the same file.
    std::random_device random;
    char unique[32];
    std::snprintf(unique, sizeof unique, "%08x%08x", random(), random());
    std::error_code ec;
    fs::path path = fs::temp_directory_path(ec) / ("grix-sim-check-" + std::string(unique) + ".luacheckrc");
    if (ec) return {};
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closed before the test so that a write error that only shows at the final flush is caught as
    // well; the partial file is then removed.
    out.close();
    if (!out) {
        fs::remove(path, ec);
        return {};
    }
    return path;
}

}  // namespace

int lintAddOns(ts::Interp& in) {
    std::string luacheck = platform::findProgram("luacheck").string();
    if (luacheck.empty()) {
        std::fputs("grix-sim --check: luacheck is not installed; the add-ons' Lua files were not linted\n",
                   stderr);
        return 0;
    }
    fs::path standard = platform::programPath().parent_path() / "vesk.luacheckrc";
    std::error_code ec;
    if (!fs::is_regular_file(standard, ec)) {
        std::fprintf(stderr, "grix-sim --check: no %s; the add-ons' Lua files were not linted\n",
                     standard.string().c_str());
        return 0;
    }
    const char* stdName = in.getGlobal("Vesk::Deliverable").str() == "Vesk-Unsafe" ? "vesk_unsafe" : "vesk";
    fs::path config = hostStandard(in, standard);
    if (config.empty()) {
        std::fputs("grix-sim --check: the host's TS functions could not be written for luacheck; "
                   "the add-ons' Lua files were not linted\n",
                   stderr);
        return 0;
    }

    std::vector<std::string> addons;
    for (fs::directory_iterator it("Add-Ons", ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec) && hasLuaFile(it->path())) addons.push_back(it->path().filename().string());
    std::sort(addons.begin(), addons.end());

    std::vector<Finding> findings;
    int warnings = 0, errors = 0;
    for (const std::string& addon : addons) {
        // Folder names may hold spaces or shell characters, hence the quoting. The plus sign joins
        // two standards, as in vesk+vesk_host.
        std::string command = platform::shellQuote(luacheck) + " --config " +
                              platform::shellQuote(config.string()) + " --std " + stdName + "+vesk_host" +
                              " --codes --no-color --formatter plain " +
                              platform::shellQuote("Add-Ons/" + addon);
        std::string out;
        if (!platform::runCaptured(command, out)) {
            std::fprintf(stderr, "grix-sim --check: luacheck could not be started for %s\n", addon.c_str());
            ++errors;
            continue;
        }
        size_t start = 0;
        while (start < out.size()) {
            size_t end = out.find('\n', start);
            // A last line without a line feed still counts: end becomes the size, and start then
            // lies past it, which ends the loop.
            if (end == std::string::npos) end = out.size();
            std::string line = out.substr(start, end - start);
            start = end + 1;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            // "file:line:col: (W113) text"; other lines (luacheck's own
            // complaints) count as errors.
            size_t code = line.find(": (");
            // In "a.lua:3:1: (W113) text" the match is at 9, so the letter is at 12. The match is
            // three characters long, so code + 3 never exceeds the line's size.
            if (code != std::string::npos && line.compare(code + 3, 1, "W") == 0)
                ++warnings;
            else
                ++errors;
            findings.push_back({addon, line});
        }
    }
    fs::remove(config, ec);
    if (findings.empty()) {
        std::fprintf(stderr, "grix-sim --check: luacheck (%s): no warnings in %zu add-on%s with Lua files\n",
                     stdName, addons.size(), addons.size() == 1 ? "" : "s");
        return 0;
    }
    std::fprintf(stderr, "grix-sim --check: luacheck (%s): %d warning%s, %d error%s\n", stdName, warnings,
                 warnings == 1 ? "" : "s", errors, errors == 1 ? "" : "s");
    for (const Finding& f : findings) std::fprintf(stderr, "  %s: %s\n", f.addon.c_str(), f.line.c_str());
    return 1;
}

}  // namespace grix::sim::cli
