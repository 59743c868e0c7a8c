#include "cli/lint.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "ts/interp.h"

namespace grix::sim::cli {

namespace fs = std::filesystem;

namespace {

bool hasLuaFile(const fs::path& dir) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".lua" && it->is_regular_file(ec)) return true;
    }
    return false;
}

struct Finding {
    std::string addon;
    std::string line;
};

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

    std::vector<std::string> addons;
    for (fs::directory_iterator it("Add-Ons", ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec) && hasLuaFile(it->path())) addons.push_back(it->path().filename().string());
    std::sort(addons.begin(), addons.end());

    std::vector<Finding> findings;
    int warnings = 0, errors = 0;
    for (const std::string& addon : addons) {
        std::string command = platform::shellQuote(luacheck) + " --config " +
                              platform::shellQuote(standard.string()) + " --std " + stdName +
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
            if (end == std::string::npos) end = out.size();
            std::string line = out.substr(start, end - start);
            start = end + 1;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            // "file:line:col: (W113) text"; other lines (luacheck's own
            // complaints) count as errors.
            size_t code = line.find(": (");
            if (code != std::string::npos && line.compare(code + 3, 1, "W") == 0)
                ++warnings;
            else
                ++errors;
            findings.push_back({addon, line});
        }
    }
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
