// The sim's one seam to the operating system, one file per platform
// (platform_posix.cpp, platform_win32.cpp): nothing else in sim/ includes a
// header of one system.
#pragma once

#include <string>

namespace grix::sim::platform {

// Loads a plug-in library and runs its attach; the handle, or null with
// `error` saying why.
void* openLibrary(const std::string& path, std::string& error);
// Runs the library's detach and unloads it.
void closeLibrary(void* handle);

}  // namespace grix::sim::platform
