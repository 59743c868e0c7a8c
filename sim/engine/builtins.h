// Registration of the engine's built-in TS functions, one call per group.
#pragma once

namespace grix::ts {
class Interp;
}

namespace grix::sim {

void registerStringBuiltins(grix::ts::Interp& in);
void registerMathBuiltins(grix::ts::Interp& in);
void registerFileBuiltins(grix::ts::Interp& in);
void registerAddOnBuiltins(grix::ts::Interp& in);
void registerIntrospectionBuiltins(grix::ts::Interp& in);
// The game's own scripts (sim/scripts/, embedded); run once the engine objects exist.
void runHostScripts(grix::ts::Interp& in);
void registerTimeBuiltins(grix::ts::Interp& in);
void registerSceneBuiltins(grix::ts::Interp& in);
// Connections, commands to clients and damage (builtins_game.cpp).
void registerGameBuiltins(grix::ts::Interp& in);

}  // namespace grix::sim
