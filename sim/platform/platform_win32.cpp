#if defined(_WIN32)

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

namespace grix::sim::platform {

namespace {

std::string systemMessage(DWORD code) {
    char text[512];
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                             sizeof text, nullptr);
    while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r' || text[n - 1] == ' ' || text[n - 1] == '.')) --n;
    std::string s(text, n);
    char num[32];
    std::snprintf(num, sizeof num, "error %lu", static_cast<unsigned long>(code));
    return s.empty() ? num : s + " (" + num + ")";
}

struct MainArgs {
    int (*fn)(int, char**);
    int argc;
    char** argv;
    int rc;
};

DWORD WINAPI threadMain(LPVOID p) {
    auto* m = static_cast<MainArgs*>(p);
    m->rc = m->fn(m->argc, m->argv);
    return 0;
}

}  // namespace

void useBinaryStdio() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
}

int runWithStack(size_t stackBytes, int (*fn)(int, char**), int argc, char** argv) {
    MainArgs m{fn, argc, argv, 0};
    HANDLE h = CreateThread(nullptr, stackBytes, threadMain, &m, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (!h) return fn(argc, argv);
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);
    return m.rc;
}

std::filesystem::path programPath() {
    char buf[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
    if (n == 0 || n >= sizeof buf) return {};
    return std::string(buf, n);
}

bool isTerminal(std::FILE* stream) { return _isatty(_fileno(stream)) != 0; }

std::string libraryFileName(std::string_view base) { return std::string(base) + ".dll"; }

// The loader runs the DLL's own entry point: attach inside LoadLibraryA, and
// a refused attach makes it fail with ERROR_DLL_INIT_FAILED.
void* openLibrary(const std::string& path, std::string& error) {
    HMODULE h = LoadLibraryA(path.c_str());
    if (!h) {
        DWORD code = GetLastError();
        error = code == ERROR_DLL_INIT_FAILED ? "the library refused to attach" : systemMessage(code);
        return nullptr;
    }
    return reinterpret_cast<void*>(h);
}

// Detach runs inside FreeLibrary, whose loader ignores its answer: the DLL
// is freed whatever it says.
bool closeLibrary(void* handle) {
    FreeLibrary(static_cast<HMODULE>(handle));
    return true;
}

void* processSymbol(const char*) { return nullptr; }

// A console's handle is signalled by any event, a pipe's never: neither tells
// that a line is there, so --watch does not read the console on Windows.
bool waitForInput(int ms) {
    Sleep(static_cast<DWORD>(ms));
    return false;
}

long readInput(char*, size_t) { return 0; }

std::filesystem::path findProgram(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::string all = path ? path : "";
    const char* const suffixes[] = {"", ".exe", ".bat", ".cmd"};
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(';', start);
        if (end == std::string::npos) end = all.size();
        std::string dir = all.substr(start, end - start);
        start = end + 1;
        if (dir.empty()) continue;
        for (const char* suffix : suffixes) {
            std::filesystem::path candidate = std::filesystem::path(dir) / (std::string(name) + suffix);
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return {};
}

std::string shellQuote(const std::string& arg) { return "\"" + arg + "\""; }

bool runCaptured(const std::string& command, std::string& out) {
    // cmd.exe drops the outer quotes of the whole line.
    std::string line = "\"" + command + "\"";
    FILE* p = _popen(line.c_str(), "rb");
    if (!p) return false;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    _pclose(p);
    return true;
}

}  // namespace grix::sim::platform

#endif
