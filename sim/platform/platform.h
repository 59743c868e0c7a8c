// The sim's one seam to the operating system, one file per platform
// (platform_posix.cpp, platform_win32.cpp). The host interface has a form
// per platform too (abi/entry_posix.cpp, abi/entry_win32.cpp), but that is
// the game's binary interface, not the system's services.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace grix::sim::platform {

// ---- the program ----
// Standard input and output carry bytes as they are (Windows would add a CR
// before each line feed).
void useBinaryStdio();
// fn(argc, argv) on a thread whose stack has `stackBytes`, or on this thread
// when no such thread can be made; its result.
int runWithStack(size_t stackBytes, int (*fn)(int, char**), int argc, char** argv);
// The running program's file; empty when the system does not tell.
std::filesystem::path programPath();
bool isTerminal(std::FILE* stream);

// ---- standard input without blocking (grix-sim --watch) ----
// Waits up to `ms` milliseconds for standard input to have bytes or to end;
// false on time-out. Where the system cannot wait so (Windows), it only
// waits and answers false: input is then never read this way.
bool waitForInput(int ms);
// What standard input has now, up to `size` bytes; 0 at its end.
long readInput(char* buf, size_t size);

// ---- other programs (grix-sim --check's luacheck) ----
// The program `name` on the PATH (on Windows also name.exe, .bat, .cmd); empty
// when there is none.
std::filesystem::path findProgram(std::string_view name);
// `arg` as one argument of a command line of the system's shell.
std::string shellQuote(const std::string& arg);
// Runs a command line through the system's shell and collects its standard
// output; false when it could not be started.
bool runCaptured(const std::string& command, std::string& out);

// ---- plug-in libraries ----
// The file a library target named `base` builds ("libVesk.so", "Vesk.dll").
std::string libraryFileName(std::string_view base);

// Loads a plug-in library and runs its attach; the handle, or null with
// `error` saying why.
void* openLibrary(const std::string& path, std::string& error);
// Runs the library's detach and unloads it; false when the library refused
// its detach and stays loaded, the handle still valid (an unload asked for
// inside a Lua call).
bool closeLibrary(void* handle);
// A function that some library of the process exports (a preloaded one
// included); null when none does or the system cannot tell (Windows).
void* processSymbol(const char* name);

}  // namespace grix::sim::platform
