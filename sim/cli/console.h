// The console of grix-sim: lines from standard input, each typed into the
// game's console control.
#pragma once

namespace grix::ts {
class Interp;
}

namespace grix::sim::cli {

// Reads lines until the input ends or quit() is called. From a pipe or file:
// no prompt, nothing but the console on standard output. On a terminal: a
// prompt, line editing and history (where the build has a line-editing
// library).
void runConsole(ts::Interp& in);

// True when the console is typed on a terminal and shown on one.
bool onTerminal();

// From now on, console lines reach standard output as a terminal shows them.
void showOnTerminal(ts::Interp& in);

}  // namespace grix::sim::cli
