// What the interpreter asks of the program around it. It holds engine
// objects as pointers it never looks into, and knows plug-in entries only by
// their record (entryrec.h): the engine (engine/) implements ObjectHost, the
// host interface (abi/) PluginCalls.
#pragma once

#include <cstdint>
#include <string_view>

#include "strtab.h"
#include "value.h"

namespace grix::sim {
class SimObject;
struct FuncEntry;
}  // namespace grix::sim

namespace grix::ts {

class Interp;
struct Namespace;

using sim::SimObject;

class ObjectHost {
public:
    // The object an id (a number or a text of digits) or a name stands for;
    // nullptr for none.
    virtual SimObject* find(const Value& v) = 0;
    virtual uint32_t id(const SimObject* o) = 0;
    virtual const char* className(const SimObject* o) = 0;
    // The namespaces the object's methods are looked up in, nearest first:
    // at most `max` of them in `out`; their count.
    virtual int namespaceChain(Interp& in, const SimObject* o, Namespace** out, int max) = 0;
    virtual Value getField(const SimObject* o, Name field) = 0;
    virtual void setField(SimObject* o, Name field, const Value& v) = 0;

    // ---- `new`, in this order ----
    // An object of the class, not yet registered; nullptr when the class
    // makes none.
    virtual SimObject* create(std::string_view className) = 0;
    virtual bool isDatablock(const SimObject* o) = 0;
    // Frees an object that create() made and that was never registered.
    virtual void discard(SimObject* o) = 0;
    // Gives `to` the dynamic fields of `from`.
    virtual void copyFields(SimObject* to, const SimObject* from) = 0;
    virtual void setName(SimObject* o, std::string_view name) = 0;
    // Registers the new object, puts it into `parent` if that is a set, and
    // runs what its class runs on creation.
    virtual void add(Interp& in, SimObject* o, SimObject* parent) = 0;

    // The outermost call into the interpreter returned: objects deleted
    // while scripts ran may be freed.
    virtual void outermostCallReturned() = 0;

protected:
    ~ObjectHost() = default;
};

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
