#include "cli/lint.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ts/interp.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace grix::sim::cli {

namespace fs = std::filesystem;

namespace {

#if defined(_WIN32)
const char kPathSeparator = ';';
const char* const kNames[] = {"luacheck.exe", "luacheck.bat", "luacheck.cmd"};
#else
const char kPathSeparator = ':';
const char* const kNames[] = {"luacheck"};
#endif

std::string findLuacheck() {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string all = path;
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(kPathSeparator, start);
        if (end == std::string::npos) end = all.size();
        std::string dir = all.substr(start, end - start);
        start = end + 1;
        if (dir.empty()) continue;
        for (const char* name : kNames) {
            std::error_code ec;
            fs::path candidate = fs::path(dir) / name;
            if (!fs::is_regular_file(candidate, ec)) continue;
#if !defined(_WIN32)
            if (access(candidate.c_str(), X_OK) != 0) continue;
#endif
            return candidate.string();
        }
    }
    return {};
}

fs::path ownFolder() {
    std::error_code ec;
#if defined(_WIN32)
    char buf[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
    if (n == 0 || n >= sizeof buf) return {};
    return fs::path(std::string(buf, n)).parent_path();
#else
    return fs::read_symlink("/proc/self/exe", ec).parent_path();
#endif
}

bool hasLuaFile(const fs::path& dir) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".lua" && it->is_regular_file(ec)) return true;
    }
    return false;
}

std::string shellQuoted(const std::string& s) {
#if defined(_WIN32)
    return "\"" + s + "\"";
#else
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
#endif
}

struct Finding {
    std::string addon;
    std::string line;
};

}  // namespace

int lintAddOns(ts::Interp& in) {
    std::string luacheck = findLuacheck();
    if (luacheck.empty()) {
        std::fputs("grix-sim --check: luacheck is not installed; the add-ons' Lua files were not linted\n", stderr);
        return 0;
    }
    fs::path standard = ownFolder() / "vesk.luacheckrc";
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
        std::string command = shellQuoted(luacheck) + " --config " + shellQuoted(standard.string()) + " --std " + stdName +
                              " --codes --no-color --formatter plain " + shellQuoted("Add-Ons/" + addon);
#if defined(_WIN32)
        // cmd.exe drops the outer quotes of the whole line.
        command = "\"" + command + "\"";
        FILE* p = _popen(command.c_str(), "r");
#else
        FILE* p = popen(command.c_str(), "r");
#endif
        if (!p) {
            std::fprintf(stderr, "grix-sim --check: luacheck could not be started for %s\n", addon.c_str());
            ++errors;
            continue;
        }
        std::string out;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
#if defined(_WIN32)
        _pclose(p);
#else
        pclose(p);
#endif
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
            if (code != std::string::npos && line.compare(code + 3, 1, "W") == 0) ++warnings;
            else ++errors;
            findings.push_back({addon, line});
        }
    }
    if (findings.empty()) {
        std::fprintf(stderr, "grix-sim --check: luacheck (%s): no warnings in %zu add-on%s with Lua files\n", stdName,
                     addons.size(), addons.size() == 1 ? "" : "s");
        return 0;
    }
    std::fprintf(stderr, "grix-sim --check: luacheck (%s): %d warning%s, %d error%s\n", stdName, warnings,
                 warnings == 1 ? "" : "s", errors, errors == 1 ? "" : "s");
    for (const Finding& f : findings) std::fprintf(stderr, "  %s: %s\n", f.addon.c_str(), f.line.c_str());
    return 1;
}

}  // namespace grix::sim::cli
