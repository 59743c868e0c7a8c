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
#include <poll.h>
#include <signal.h>
#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <vector>

#include "ts/strtab.h"
#endif

namespace grix::sim::cli {

namespace {

constexpr const char* kPrompt = "% ";
// While the library waits for the rest of a Lua chunk ($_vesk_luaPending).
constexpr const char* kMorePrompt = ">> ";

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

volatile sig_atomic_t gInterrupted = 0;

void onInterrupt(int) { gInterrupted = 1; }

// Ctrl-C ends the read; the line typed so far is then handed back as if
// Enter had been pressed, and dropped by readEdited. The signal may reach
// another thread of the sim than this one, so the key wait looks at the flag
// every tenth of a second instead of counting on an interrupted read.
int readKey(FILE* f) {
    for (;;) {
        if (gInterrupted) return '\n';
        struct pollfd p = {fileno(f), POLLIN, 0};
        int ready = ::poll(&p, 1, 100);
        if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
        unsigned char c;
        ssize_t n = ready > 0 ? ::read(fileno(f), &c, 1) : -1;
        if (n == 1) return c;
        if (n < 0 && errno == EINTR) continue;
        return EOF;
    }
}

ts::Interp* gCompleting = nullptr;
std::vector<std::string> gCandidates;
size_t gNext = 0;

// The names Tab offers: on a Lua line (one that starts with "'", or any
// while a chunk goes on) the Lua globals, the members of grix and the TS
// functions as grix reaches them, else the TS functions and global variables.
void collectNames(ts::Interp& in, bool lua, std::vector<std::string>& out) {
    std::set<std::string> names;
    if (lua) {
        // grix resolves TS functions by name.
        for (const auto& [name, slot] : in.globalNamespace()->funcs)
            if (name) names.insert(std::string("grix.") + name);
        if (in.isFunction("luaeval")) {
            std::string list = in.call("luaeval", {ts::Value(std::string(
                "local out, sp = {}, string.char(32) "
                "for k in pairs(_G) do if type(k) == 'string' then out[#out + 1] = k end end "
                "if type(grix) == 'table' then for k in next, grix do "
                "if type(k) == 'string' and k:sub(1, 1) ~= '_' then out[#out + 1] = 'grix.' .. k end end end "
                "return table.concat(out, sp)"))}).str();
            size_t at = 0;
            while (at < list.size()) {
                size_t end = list.find(' ', at);
                if (end == std::string::npos) end = list.size();
                if (end > at) names.insert(list.substr(at, end - at));
                at = end + 1;
            }
        }
    } else {
        for (const auto& [name, slot] : in.globalNamespace()->funcs)
            if (name) names.insert(name);
        for (const auto& [name, var] : gGlobalVars.vars)
            if (name) names.insert(std::string(name[0] == '$' ? "" : "$") + name);
    }
    out.assign(names.begin(), names.end());
}

char* nextCandidate(const char* text, int state) {
    if (state == 0) gNext = 0;
    const size_t len = std::strlen(text);
    while (gNext < gCandidates.size()) {
        const std::string& c = gCandidates[gNext++];
        if (c.size() >= len && strncasecmp(c.c_str(), text, len) == 0) return strdup(c.c_str());
    }
    return nullptr;
}

bool pendingLua(ts::Interp& in) { return !in.getGlobal("$_vesk_luaPending").str().empty(); }

char** complete(const char* text, int start, int) {
    if (!gCompleting) return nullptr;
    const bool lua = pendingLua(*gCompleting) || (rl_line_buffer && rl_line_buffer[0] == '\'');
    collectNames(*gCompleting, lua, gCandidates);
    // A Lua word may hold dots (grix.schedule): complete it whole.
    (void)start;
    return rl_completion_matches(text, nextCandidate);
}

void readEdited(ts::Interp& in) {
    rl_instream = stdin;
    rl_outstream = stderr;  // the prompt and the echo of typing stay off the console
    rl_catch_signals = 0;
    rl_getc_function = readKey;
    gCompleting = &in;
    rl_attempted_completion_function = complete;
    rl_completion_append_character = '\0';
    rl_basic_word_break_characters = const_cast<char*>(" \t\n\"'`@$><=;|&{(,+-*/%^~#[]");
    struct sigaction act = {}, old = {};
    act.sa_handler = onInterrupt;
    sigemptyset(&act.sa_mask);
    act.sa_flags = 0;  // no restart: the read must come back
    sigaction(SIGINT, &act, &old);
    using_history();
    std::string file = historyFile();
    if (!file.empty()) read_history(file.c_str());
    std::string last;
    bool interruptedLast = false;
    for (;;) {
        if (quitRequested()) break;
        gInterrupted = 0;
        char* raw = readline(pendingLua(in) ? kMorePrompt : kPrompt);
        if (gInterrupted) {
            std::free(raw);
            // A second Ctrl-C in a row leaves, as Ctrl-D does.
            if (interruptedLast) break;
            interruptedLast = true;
            in.setGlobal("$_vesk_luaPending", ts::Value(std::string()));
            std::fputs("(Ctrl-C again or Ctrl-D to leave)\n", stderr);
            continue;
        }
        interruptedLast = false;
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
    sigaction(SIGINT, &old, nullptr);
    gCompleting = nullptr;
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
