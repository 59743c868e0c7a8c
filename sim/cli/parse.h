// grix-sim --parse FILE...: compiles TS files without running them, for
// authors' CI.
#pragma once

#include <string>
#include <vector>

namespace grix::ts {
class Interp;
}

namespace grix::sim::cli {

// Prints each file's syntax error on the console as exec would (file, line,
// the offending line), a summary on standard error, and returns the exit
// status: 0 when every file compiles, 1 when any does not or cannot be read.
int parseFiles(ts::Interp& in, const std::vector<std::string>& files);

}  // namespace grix::sim::cli
