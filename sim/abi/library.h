// Loading a plug-in library into the sim, as the game's loader would.
#pragma once

#include <string>

namespace grix::ts {
class Interp;
}

namespace grix::sim {

// Exported name of a plug-in's entry on Linux; it mirrors the Windows entry
// point: int GrixPluginMain(void* module, uint32_t reason, void* reserved),
// non-zero for success. On Windows the loader calls DllMain itself.
constexpr const char* kPluginEntryName = "GrixPluginMain";
constexpr unsigned kReasonDetach = 0;
constexpr unsigned kReasonAttach = 1;

// Loads and attaches; false (with a line on standard error) when the file
// cannot be loaded or the library refuses the attach.
bool loadLibrary(const std::string& path);
// Detaches and unloads the loaded library, if any.
void unloadLibrary();
bool libraryLoaded();

// simLoadLibrary(%path), simUnloadLibrary()
void registerLibraryBuiltins(ts::Interp& in);

namespace platform {
// Opens the file, calls the entry with attach; returns the handle or null.
void* openLibrary(const std::string& path, std::string& error);
void closeLibrary(void* handle);
}  // namespace platform

}  // namespace grix::sim
