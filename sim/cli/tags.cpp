/*
 * Wraps the interpreter's output callback so that each printed text is logged with its call stacks
 * before it goes on to the callback that was there before.
 */
#include "cli/tags.h"

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

namespace grix::sim::cli {

void tagConsoleLines(ts::Interp& in) {
    const char* path = std::getenv("GRIX_SIM_CONSOLE_TAGS");
    if (!path || !*path) return;
    std::FILE* out = std::fopen(path, "wb");
    if (!out) {
        std::fprintf(stderr, "grix-sim: cannot write %s\n", path);
        return;
    }
    using LuaStack = size_t (*)(char*, size_t);
    auto lua = reinterpret_cast<LuaStack>(platform::processSymbol("caseTagsLuaStack"));
    auto next = in.output;
    // The interpreter is captured by reference, so it must outlive this callback.
    in.output = [&in, out, lua, next](std::string_view line) {
        size_t lines = 1;
        // Counts line feeds plus one: "a\nb" gives 2, and an empty text gives 1.
        for (char c : line) lines += c == '\n';
        std::fprintf(out, "%zu\t", lines);
        const char* sep = "";
        for (const ts::Interp::StackFrame& f : in.callStack()) {
            std::fprintf(out, "%s%s:%d%s", sep, f.file.c_str(), f.line, f.topLevel ? "" : "()");
            sep = "|";
        }
        char buf[4096] = "";
        if (lua) lua(buf, sizeof buf);
        std::fprintf(out, "\t%s\n", buf);
        std::fflush(out);
        if (next) next(line);
    };
}

}  // namespace grix::sim::cli
