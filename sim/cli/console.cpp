#include "cli/console.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "platform/platform.h"
#include "ts/interp.h"

#if defined(GRIX_SIM_EDITLINE)
#include <editline/readline.h>
#endif

namespace grix::sim::cli {

namespace {

constexpr const char* kPrompt = "% ";

// Terminal colours for the TS colour bytes \c0 to \c9: \c1 is the colour of
// error lines (the library's Lua errors use it).
const char* const kAnsi[10] = {"\x1b[0m", "\x1b[1;31m", "\x1b[32m", "\x1b[33m", "\x1b[34m",
                               "\x1b[36m", "\x1b[35m", "\x1b[1m",   "\x1b[90m", "\x1b[37m"};

int colourIndex(unsigned char c) {
    static const unsigned char bytes[10] = {0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x0B, 0x0C, 0x0E};
    for (int i = 0; i < 10; ++i)
        if (bytes[i] == c) return i;
    return -1;
}

// A console line as a terminal shows it: colour bytes become colours (\cr,
// \cp, \co a reset), and the lines of a multi-line entry after the first
// (a Lua error's trace) are indented under it.
std::string forTerminal(std::string_view line) {
    std::string out;
    bool coloured = false;
    for (char ch : line) {
        auto c = static_cast<unsigned char>(ch);
        int idx = colourIndex(c);
        if (idx >= 0) {
            out += kAnsi[idx];
            coloured = idx != 0;
        } else if (c >= 0x0F && c <= 0x11) {
            out += kAnsi[0];
            coloured = false;
        } else if (c == '\n') {
            out += "\n    ";
        } else {
            out += ch;
        }
    }
    if (coloured) out += kAnsi[0];
    return out;
}

void runLine(ts::Interp& in, std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    consoleLine(in, line);
    std::fflush(stdout);
}

// Pipes and files: every line exactly as it comes, nothing else printed.
void readPlain(ts::Interp& in, bool prompt) {
    std::string line;
    for (;;) {
        if (quitRequested()) break;
        if (prompt) {
            std::fputs(kPrompt, stderr);
            std::fflush(stderr);
        }
        if (!std::getline(std::cin, line)) break;
        runLine(in, line);
    }
}

#if defined(GRIX_SIM_EDITLINE)
std::string historyFile() {
    if (const char* own = std::getenv("GRIX_SIM_HISTORY")) return own;
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) + "/.grix_sim_history" : std::string();
}

void readEdited(ts::Interp& in) {
    rl_instream = stdin;
    rl_outstream = stderr;  // the prompt and the echo of typing stay off the console
    rl_bind_key('\t', rl_insert);
    using_history();
    std::string file = historyFile();
    if (!file.empty()) read_history(file.c_str());
    std::string last;
    for (;;) {
        if (quitRequested()) break;
        char* raw = readline(kPrompt);
        if (!raw) break;
        std::string line = raw;
        std::free(raw);
        if (!line.empty() && line != last) {
            add_history(line.c_str());
            last = line;
        }
        runLine(in, line);
    }
    if (!file.empty()) {
        stifle_history(1000);
        write_history(file.c_str());
    }
    std::fputc('\n', stderr);
}
#endif

}  // namespace

bool onTerminal() { return platform::isTerminal(stdin) && platform::isTerminal(stdout); }

void showOnTerminal(ts::Interp& in) {
    auto next = in.output;
    in.output = [next](std::string_view line) {
        if (next) next(forTerminal(line));
    };
}

void runConsole(ts::Interp& in) {
    if (!platform::isTerminal(stdin)) {
        readPlain(in, false);
        return;
    }
#if defined(GRIX_SIM_EDITLINE)
    readEdited(in);
#else
    readPlain(in, true);
#endif
}

}  // namespace grix::sim::cli
