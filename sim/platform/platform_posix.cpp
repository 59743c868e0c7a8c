/*
 * Implements the platform seam on POSIX systems with pthreads, the dynamic loader, poll and popen.
 * A plug-in goes through openLibrary, which loads the file and then calls its exported entry to
 * attach; closeLibrary calls the same entry to detach before it unloads. The functions share no
 * state, so the handle from openLibrary is all that ties the two together.
 */
#if !defined(_WIN32)

#include <dlfcn.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "platform/platform.h"

namespace grix::sim::platform {

namespace {

// A plug-in's entry on Linux, exported by this name, mirrors the Windows
// entry point: int GrixPluginMain(void* module, uint32_t reason, void*
// reserved), non-zero for success. On Windows the loader calls DllMain itself.
constexpr const char* kPluginEntryName = "GrixPluginMain";
constexpr unsigned kReasonDetach = 0;
constexpr unsigned kReasonAttach = 1;
using Entry = int (*)(void*, uint32_t, void*);

// Lives on the stack of runWithStack, which stays valid because that function joins the thread
// before it returns.
struct MainArgs {
    int (*fn)(int, char**);
    int argc;
    char** argv;
    int rc;
};

void* threadMain(void* p) {
    auto* m = static_cast<MainArgs*>(p);
    m->rc = m->fn(m->argc, m->argv);
    return nullptr;
}

}  // namespace

// POSIX streams do not translate line ends.
void useBinaryStdio() {}

int runWithStack(size_t stackBytes, int (*fn)(int, char**), int argc, char** argv) {
    MainArgs m{fn, argc, argv, 0};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, stackBytes);
    pthread_t t;
    // On failure the thread never started, so fn has not run yet and can run here, on the caller's
    // own stack.
    if (pthread_create(&t, &attr, threadMain, &m) != 0) {
        pthread_attr_destroy(&attr);
        return fn(argc, argv);
    }
    pthread_attr_destroy(&attr);
    pthread_join(t, nullptr);
    return m.rc;
}

// The overload with an error code does not throw: a failed read gives the empty path the header
// promises.
std::filesystem::path programPath() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec);
}

bool isTerminal(std::FILE* stream) { return isatty(fileno(stream)) != 0; }

std::string libraryFileName(std::string_view base) { return "lib" + std::string(base) + ".so"; }

void* openLibrary(const std::string& path, std::string& error) {
    // RTLD_NOW makes unresolved functions fail here, with a message, instead of at their first
    // call.
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* e = dlerror();
        error = e ? e : "dlopen failed";
        return nullptr;
    }
    auto entry = reinterpret_cast<Entry>(dlsym(h, kPluginEntryName));
    if (!entry) {
        error = std::string("no exported ") + kPluginEntryName;
        dlclose(h);
        return nullptr;
    }
    if (!entry(h, kReasonAttach, nullptr)) {
        error = "the library refused to attach";
        dlclose(h);
        return nullptr;
    }
    return h;
}

bool closeLibrary(void* handle) {
    auto entry = reinterpret_cast<Entry>(dlsym(handle, kPluginEntryName));
    // A refusal returns before dlclose, so the handle stays usable for another try.
    if (entry && !entry(handle, kReasonDetach, nullptr)) return false;
    dlclose(handle);
    return true;
}

void* processSymbol(const char* name) { return dlsym(RTLD_DEFAULT, name); }

bool waitForInput(int ms) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    // End of input also makes poll return 1, and readInput then answers 0. An error counts as a
    // time-out.
    return poll(&p, 1, ms) > 0;
}

long readInput(char* buf, size_t size) {
    ssize_t got = read(STDIN_FILENO, buf, size);
    return got > 0 ? static_cast<long>(got) : 0;
}

std::filesystem::path findProgram(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::string all = path ? path : "";
    size_t start = 0;
    // With "/usr/bin:/bin" (13 characters) start goes 0, 9, 14 and the loop ends; empty entries
    // are skipped.
    while (start <= all.size()) {
        size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        std::string dir = all.substr(start, end - start);
        start = end + 1;
        if (dir.empty()) continue;
        std::filesystem::path candidate = std::filesystem::path(dir) / name;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

std::string shellQuote(const std::string& arg) {
    std::string out = "'";
    // A single quote cannot stand inside single quotes, so each one closes the string, adds an
    // escaped quote and reopens it: it's becomes 'it'\''s'.
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

bool runCaptured(const std::string& command, std::string& out) {
    FILE* p = popen(command.c_str(), "r");
    if (!p) return false;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    // The exit status is dropped: a command the shell cannot find still yields true, with no
    // output.
    pclose(p);
    return true;
}

}  // namespace grix::sim::platform

#endif
