#include "cli/parse.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>

#include "ts/interp.h"

namespace grix::sim::cli {

namespace {

// Straight from the operating system: the paths are the shell's, absolute or
// relative to the game directory, and nothing runs that could open them.
std::optional<std::string> readWhole(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad()) return std::nullopt;
    return text;
}

}  // namespace

int parseFiles(ts::Interp& in, const std::vector<std::string>& files) {
    int failed = 0;
    for (const std::string& path : files) {
        std::optional<std::string> text = readWhole(path);
        if (!text) {
            std::fprintf(stderr, "grix-sim --parse: cannot read '%s'\n", path.c_str());
            ++failed;
        } else if (!in.compiles(*text, path, false)) {
            ++failed;
        }
        std::fflush(stdout);
    }
    std::fprintf(stderr, "grix-sim --parse: %zu file%s, %d with errors\n", files.size(),
                 files.size() == 1 ? "" : "s", failed);
    return failed ? 1 : 0;
}

}  // namespace grix::sim::cli
