// The engine's objects as the interpreter reaches them.
#pragma once

namespace grix::ts {
class ObjectHost;
}

namespace grix::sim {

// Set on the interpreter by startEngine().
ts::ObjectHost& objectHost();

}  // namespace grix::sim
