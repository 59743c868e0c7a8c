// The game's own TS scripts, which run before the library or any add-on: the
// files of sim/scripts/, embedded by the build (cmake/embed_host_scripts.cmake).
#pragma once

#include <cstddef>

namespace grix::sim {

struct HostScript {
    const char* path;  // as in the game directory, and as errors name it
    const char* text;
};

// In the order they run.
extern const HostScript kHostScripts[];
extern const size_t kHostScriptCount;

}  // namespace grix::sim
