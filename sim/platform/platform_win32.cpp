#if defined(_WIN32)

#include <windows.h>

#include <cstdio>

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

}  // namespace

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

// Detach runs inside FreeLibrary.
void closeLibrary(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }

}  // namespace grix::sim::platform

#endif
