// What the interpreter asks of the program around it. It knows plug-in
// entries only by their record (entryrec.h): calling one is the host
// interface's work (abi/ implements PluginCalls).
#pragma once

#include "strtab.h"
#include "value.h"

namespace grix::sim {
class SimObject;
struct FuncEntry;
}  // namespace grix::sim

namespace grix::ts {

class Interp;

// Calls of the function entries whose record a plug-in filled in: every
// kind but script and engine.
class PluginCalls {
public:
    // argv holds the TS arguments (a method's object id first); fnName is
    // the name the call used. The entry stays alive until this returns.
    virtual Value call(Interp& in, sim::FuncEntry* e, sim::SimObject* self, const Value* argv, int argc,
                       Name fnName) = 0;
    // The outermost call into the interpreter returned: what plug-ins were
    // lent for its length may go.
    virtual void outermostCallReturned() = 0;

protected:
    ~PluginCalls() = default;
};

}  // namespace grix::ts
