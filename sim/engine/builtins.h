// Registration of the engine's built-in TS functions, one call per group.
#pragma once

namespace grix::ts {
class Interp;
}

namespace grix::sim {

void registerStringBuiltins(grix::ts::Interp& in);
void registerMathBuiltins(grix::ts::Interp& in);
void registerTimeBuiltins(grix::ts::Interp& in);
void registerSceneBuiltins(grix::ts::Interp& in);

}  // namespace grix::sim
