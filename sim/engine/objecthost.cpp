// Where engine objects meet the interpreter: the namespaces an object's
// methods are looked up in, and the script's callbacks as objects go.
#include "engine/simobject.h"
#include "ts/interp.h"

namespace grix::sim {

int SimObject::namespaceChain(ts::Interp& in, ts::Namespace** out, int max) const {
    int n = 0;
    auto push = [&](ts::Namespace* ns) {
        if (!ns || n >= max) return;
        for (int i = 0; i < n; ++i)
            if (out[i] == ns) return;
        out[n++] = ns;
    };
    if (name_) {
        ts::Namespace* ns = in.findNamespace(name_);
        if (ns && ns->hasFunctions()) push(ns);
    }
    // Script classes of script objects stand between the name and the engine class.
    static const ClassRep* kScriptObject = findClass("ScriptObject");
    static const ClassRep* kScriptGroup = findClass("ScriptGroup");
    if (cls_->isA(kScriptObject) || cls_->isA(kScriptGroup)) {
        for (Name cn : {scriptClass_, superClass_})
            if (cn) push(in.findNamespace(cn));
    }
    for (ClassRep* c = cls_; c; c = c->parent) push(c->ns);
    return n;
}

void callOnRemove(SimObject* o) { ts::interp().callback(o, "onRemove", {Value(static_cast<double>(o->id()))}); }

}  // namespace grix::sim
