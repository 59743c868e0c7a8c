// Start-up of the simulated engine and the built-ins it owns itself.
#pragma once

#include <string>

namespace grix::ts {
class Interp;
}

namespace grix::sim {

class GameFs;

// Declares the class tree, registers every built-in and creates the host's
// own objects. Paths are relative to the current directory (the game dir).
void startEngine();

// The game directory's files as the host sees them.
GameFs& gameFs();

// quit() was called: the sim skips its remaining inputs and events.
bool quitRequested();

// After the inputs: runs every pending event in time order until none is
// left or quit() is called (bounded; see builtins_time.cpp). True when the
// bound stopped it with events still pending.
bool runRemainingEvents();

// A line typed into the console: put into ConsoleEntry, then its eval().
void consoleLine(ts::Interp& in, const std::string& line);

void registerCoreBuiltins(ts::Interp& in);
void registerObjectBuiltins(ts::Interp& in);

}  // namespace grix::sim
