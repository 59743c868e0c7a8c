// grix-sim: the simulated host. Standard output carries the console and
// nothing else; the sim's own diagnostics go to standard error.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/resource.h>
#endif

#include "abi/library.h"
#include "abi/plugincalls.h"
#include "abi/signatures.h"
#include "cli/check.h"
#include "cli/console.h"
#include "cli/parse.h"
#include "cli/tags.h"
#include "cli/watch.h"
#include "engine/engine.h"
#include "platform/platform.h"
#include "ts/interp.h"

namespace {

const char kUsage[] =
    "usage: grix-sim [--game-dir DIR] [--library FILE] [--break-signature ROW]...\n"
    "                [--exec FILE.cs] [--eval 'TS code'] [--console | --check | --watch] ...\n"
    "       grix-sim [--game-dir DIR] --parse FILE...\n"
    "  --library: a path from the current directory\n"
    "  --check: load the library (default: Vesk beside grix-sim) and every add-on,\n"
    "           run their events, list Lua errors, TS syntax errors, add-ons that\n"
    "           will not load, stuck handlers and hooks that call nothing on\n"
    "           standard error; exit 1 if there was any\n"
    "  --watch: after the inputs, reload an add-on whenever its files change, and\n"
    "           read console lines meanwhile, until quit() or Ctrl-C\n"
    "  --parse: compile the TS files without running anything, print each syntax\n"
    "           error with its file and line; exit 1 if there was any\n";

// --exec and --eval fill one list, so they run in command-line order: with --eval A --exec B, A
// runs first.
struct Input {
    enum Kind { Exec, Eval } kind;
    std::string text;
};

struct Options {
    std::string gameDir;
    std::string library;
    std::vector<int> brokenRows;
    std::vector<Input> inputs;
    bool console = false;
    bool check = false;
    bool watch = false;
    bool parse = false;
    std::vector<std::string> parseFiles;
};

// The returned 2 travels through parseArgs and realMain unchanged and becomes the exit code.
int usageError(const std::string& why) {
    std::fprintf(stderr, "grix-sim: %s\n%s", why.c_str(), kUsage);
    return 2;
}

int parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--game-dir") {
            if (!value(o.gameDir)) return usageError("--game-dir needs a folder");
        } else if (a == "--library") {
            if (!value(o.library)) return usageError("--library needs a file");
        } else if (a == "--break-signature") {
            if (!value(v)) return usageError("--break-signature needs a row");
            char* end = nullptr;
            long row = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end || row < 0 || row >= grix::sim::abi::kSignatureRows)
                return usageError("--break-signature row must be 0 to " +
                                  std::to_string(grix::sim::abi::kSignatureRows - 1));
            o.brokenRows.push_back(static_cast<int>(row));
        } else if (a == "--exec") {
            if (!value(v)) return usageError("--exec needs a file");
            o.inputs.push_back({Input::Exec, v});
        } else if (a == "--eval") {
            if (!value(v)) return usageError("--eval needs code");
            o.inputs.push_back({Input::Eval, v});
        } else if (a == "--console") {
            o.console = true;
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--watch") {
            o.watch = true;
        } else if (a == "--parse") {
            o.parse = true;
            // Up to the next option, so that a test runner's own options may follow.
            while (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) o.parseFiles.push_back(argv[++i]);
            if (o.parseFiles.empty()) return usageError("--parse needs files");
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return -1;
        } else {
            return usageError("unknown argument '" + a + "'");
        }
    }
    if (o.check && o.console) return usageError("--check and --console exclude each other");
    if (o.check && o.watch) return usageError("--check and --watch exclude each other");
    return 0;
}

// The library --check loads when none is named: the sandboxed deliverable in
// grix-sim's own folder, where the build puts both.
std::string defaultLibrary(const char* argv0) {
    std::error_code ec;
    std::filesystem::path self = grix::sim::platform::programPath();
    if (self.empty()) self = std::filesystem::absolute(argv0, ec);
    return (self.parent_path() / grix::sim::platform::libraryFileName("Vesk")).string();
}

int realMain(int argc, char** argv) {
    Options o;
    int rc = parseArgs(argc, argv, o);
    if (rc != 0) return rc < 0 ? 0 : rc;
    if (o.check && o.library.empty()) o.library = defaultLibrary(argv[0]);
    if (!o.library.empty()) {
        // A path on the command line is the shell's: from the current
        // directory, not from the game directory entered below.
        std::error_code ec;
        std::filesystem::path lib = std::filesystem::absolute(o.library, ec);
        if (!ec) o.library = lib.string();
        if (std::filesystem::is_directory(o.library, ec))
            return usageError("cannot open the library '" + o.library + "': it is a folder");
        std::FILE* f = std::fopen(o.library.c_str(), "rb");
        if (!f) return usageError("cannot open the library '" + o.library + "': " + std::strerror(errno));
        std::fclose(f);
    }
    if (!o.gameDir.empty()) {
        std::error_code ec;
        std::filesystem::current_path(o.gameDir, ec);
        if (ec) {
            std::fprintf(stderr, "grix-sim: cannot enter game directory '%s': %s\n", o.gameDir.c_str(),
                         ec.message().c_str());
            return 2;
        }
    }
    grix::ts::Interp& in = grix::ts::interp();
    if (o.parse) return grix::sim::cli::parseFiles(in, o.parseFiles);
    if (o.console && grix::sim::cli::onTerminal()) grix::sim::cli::showOnTerminal(in);
    grix::sim::cli::tagConsoleLines(in);
    std::unique_ptr<grix::sim::cli::CheckWatch> watch;
    if (o.check) watch = std::make_unique<grix::sim::cli::CheckWatch>(in);
    grix::sim::startEngine();
    grix::sim::abi::attach(in);
    grix::sim::abi::installSignatures();
    for (int row : o.brokenRows) grix::sim::abi::breakSignature(row);
    bool loaded = !o.library.empty() && grix::sim::loadLibrary(o.library);
    std::fflush(stdout);
    for (const Input& input : o.inputs) {
        if (grix::sim::quitRequested()) break;
        if (input.kind == Input::Exec) in.exec(input.text);
        else in.eval(input.text);
        std::fflush(stdout);
    }
    if (watch && loaded && !grix::sim::quitRequested()) watch->loadAllAddOns();
    std::fflush(stdout);
    if (o.watch && !grix::sim::quitRequested()) grix::sim::cli::runWatch(in);
    else if (o.console && !grix::sim::quitRequested()) grix::sim::cli::runConsole(in);
    const bool eventsStopped = grix::sim::runRemainingEvents();
    if (watch && eventsStopped) watch->eventsStopped();
    std::fflush(stdout);
    grix::sim::unloadLibrary();
    std::fflush(stdout);
    return watch ? watch->report(loaded) : 0;
}

}  // namespace

// Deep TS recursion runs on a thread with a large stack, so that the call
// depth limit is reached long before the stack ends.
constexpr size_t kStackBytes = sizeof(void*) == 8 ? 512u << 20 : 64u << 20;

// --main-thread runs everything on the process's main thread instead, whose
// stack is the one the game has (1 MiB in the .exe's header; the resource
// limit on Linux): for tests of what Lua may use of it. Taken out of argv.
static bool takeMainThreadFlag(int& argc, char** argv) {
    bool found = false;
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--main-thread") == 0) {
            found = true;
            continue;
        }
        argv[out++] = argv[i];
    }
    argv[out] = nullptr;
    argc = out;
    return found;
}

int main(int argc, char** argv) {
    grix::sim::platform::useBinaryStdio();
    if (takeMainThreadFlag(argc, argv)) {
#if defined(_WIN32)
        return realMain(argc, argv);
#else
        // A thread with the main thread's stack limit, not the main thread:
        // LeakSanitizer's scan at exit failed on a main thread that had been
        // used to its end (its tracer read a dynamic TLS block of nonsense
        // bounds), never on such a thread.
        struct rlimit limit {};
        const size_t bytes = getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                                 ? static_cast<size_t>(limit.rlim_cur)
                                 : size_t{8} << 20;
        return grix::sim::platform::runWithStack(bytes, realMain, argc, argv);
#endif
    }
    return grix::sim::platform::runWithStack(kStackBytes, realMain, argc, argv);
}
