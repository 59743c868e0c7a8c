// TS calls of the function entries a plug-in made: the arguments as texts,
// the callback called with the signature its kind gives.
#include "abi/plugincalls.h"

#include <cstdint>
#include <string>
#include <vector>

#include "abi/hostops.h"
#include "abi/library.h"
#include "engine/simobject.h"
#include "ts/interp.h"

namespace grix::sim::abi {

namespace {

using ts::Interp;
using ts::Name;
using ts::Value;

// Keeps no state between calls, so they may nest: a callback can run script that calls another
// entry.
class EntryCalls final : public ts::PluginCalls {
public:
    Value call(Interp& in, FuncEntry* e, SimObject* self, const Value* argv, int argc, Name fnName) override;
    void outermostCallReturned() override { releaseArgBuffers(); }
};

Value EntryCalls::call(Interp& in, FuncEntry* e, SimObject* self, const Value* argv, int argc, Name fnName) {
    // Plug-in callbacks see argv[0] as the function name, then the
    // arguments (for a method, the object's id first), as texts.
    int total = argc + 1;
    // Both limits count the name in argv[0]: minArgs 2 with maxArgs 3 accepts an argc of 1 or 2. A
    // maxArgs of 0 or less sets no upper limit.
    if (total < e->rec.minArgs || (e->rec.maxArgs > 0 && total > e->rec.maxArgs)) {
        in.runtimeError(std::string(fnName) + ": wrong number of arguments. Usage: " +
                        (e->rec.usage ? e->rec.usage : ""));
        return Value();
    }
    // An entry without a callback gives a default value and no error, but only after the count has
    // passed.
    if (!e->rec.callback) return Value();
    // The extra slot stays null, so av[total] ends the list as in a C main().
    std::vector<const char*> av(static_cast<size_t>(total) + 1, nullptr);
    av[0] = fnName;
    // Only pointers are stored, so the values in argv must outlive the callback.
    for (int i = 0; i < argc; ++i) av[static_cast<size_t>(i) + 1] = argv[i].c_str();
    // The callback gets the address of the object's record, not of the SimObject; a call without
    // an object passes null.
    void* obj = self ? static_cast<void*>(&self->rec) : nullptr;
    Value r;
    // The kind must name the callback's true return type: the cast is unchecked, and calling
    // through a wrong type is undefined.
    switch (e->rec.kind) {
        case kEntryString: {
            auto cb = reinterpret_cast<const char* (*)(void*, int, const char**)>(e->rec.callback);
            const char* s = cb(obj, total, av.data());
            r = Value(s ? s : "");
            break;
        }
        case kEntryInt: {
            auto cb = reinterpret_cast<int32_t (*)(void*, int, const char**)>(e->rec.callback);
            r = Value(static_cast<double>(cb(obj, total, av.data())));
            break;
        }
        case kEntryFloat: {
            auto cb = reinterpret_cast<float (*)(void*, int, const char**)>(e->rec.callback);
            r = Value(static_cast<double>(cb(obj, total, av.data())));
            break;
        }
        case kEntryBool: {
            auto cb = reinterpret_cast<bool (*)(void*, int, const char**)>(e->rec.callback);
            r = Value(cb(obj, total, av.data()));
            break;
        }
        case kEntryVoid: {
            auto cb = reinterpret_cast<void (*)(void*, int, const char**)>(e->rec.callback);
            cb(obj, total, av.data());
            break;
        }
        default: in.runtimeError(std::string(fnName) + ": function entry of unknown kind."); break;
    }
    return r;
}

}  // namespace

void attach(Interp& in) {
    // Static, because the interpreter is given a pointer that must stay valid after attach()
    // returns.
    static EntryCalls calls;
    in.setPluginCalls(&calls);
    registerLibraryBuiltins(in);
}

}  // namespace grix::sim::abi
