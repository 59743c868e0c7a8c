// The host interface joined to the interpreter.
#pragma once

namespace grix::ts {
class Interp;
}

namespace grix::sim::abi {

// Makes the entries a plug-in creates callable from TS, frees the argument
// buffers lent to plug-ins after each outermost call, and registers
// simLoadLibrary and simUnloadLibrary. Once, after startEngine().
void attach(ts::Interp& in);

}  // namespace grix::sim::abi
