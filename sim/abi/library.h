// Loading a plug-in library into the sim, as the game's loader would.
#pragma once

#include <string>

namespace grix::ts {
class Interp;
}

namespace grix::sim {

// Loads and attaches; false (with a line on standard error) when the file
// cannot be loaded or the library refuses the attach.
bool loadLibrary(const std::string& path);
// Detaches and unloads the loaded library, if any.
void unloadLibrary();
bool libraryLoaded();

// simLoadLibrary(%path), simUnloadLibrary()
void registerLibraryBuiltins(ts::Interp& in);

}  // namespace grix::sim
