// Where engine objects meet the interpreter: the ObjectHost it reaches them
// through, the namespaces an object's methods are looked up in, and the
// script's callbacks as objects come and go.
#include "engine/objecthost.h"

#include <cmath>

#include "engine/simobject.h"
#include "ts/interp.h"

namespace grix::sim {

namespace {

// Keeps no state of its own: lookups and registration go to the objects() manager, most other
// calls to the object itself.
class EngineObjects final : public ts::ObjectHost {
public:
    SimObject* find(const Value& v) override {
        if (v.isPureNumber()) {
            double d = v.num();
            // Rejects 0, 1.5 and 4294967296 before the cast, which is undefined outside the
            // uint32_t range; NaN fails the floor comparison, as it equals nothing.
            if (d < 1 || d > 4294967295.0 || d != std::floor(d)) return nullptr;
            return objects().byId(static_cast<uint32_t>(d));
        }
        return objects().find(v.str());
    }
    uint32_t id(const SimObject* o) override { return o->id(); }
    const char* className(const SimObject* o) override { return o->className(); }
    int namespaceChain(ts::Interp& in, const SimObject* o, ts::Namespace** out, int max) override {
        return o->namespaceChain(in, out, max);
    }
    Value getField(const SimObject* o, Name field) override { return o->getField(field); }
    void setField(SimObject* o, Name field, const Value& v) override { o->setField(field, v); }

    SimObject* create(std::string_view className) override { return instantiate(className); }
    bool isDatablock(const SimObject* o) override { return o->isDatablock(); }
    // Frees at once, without onRemove or unlinking from the id dictionary and sets, so the object
    // must not have been registered.
    void discard(SimObject* o) override { delete o; }
    void copyFields(SimObject* to, const SimObject* from) override {
        for (auto& [k, v] : from->dynamicFields()) to->setField(k, v);
    }
    void setName(SimObject* o, std::string_view name) override { o->setName(name); }
    void add(ts::Interp& in, SimObject* o, SimObject* parent) override {
        // Registration comes first and onAdd last, so the callback sees an object that already has
        // its id, name and parent.
        objects().registerObject(o);
        if (o->isDatablock()) {
            if (SimObject* g = objects().byName("DataBlockGroup"); g && g->asSet()) g->asSet()->add(o);
        }
        if (parent && parent->asSet()) parent->asSet()->add(o);
        if (o->cls()->isA("ScriptObject") || o->cls()->isA("ScriptGroup")) in.callback(o, "onAdd", {});
    }

    // deleteObject() only parks objects in the graveyard; freeing them waits until here because
    // running calls may still hold their pointers.
    void outermostCallReturned() override { objects().collect(); }
};

}  // namespace

ts::ObjectHost& objectHost() {
    static EngineObjects host;
    return host;
}

int SimObject::namespaceChain(ts::Interp& in, ts::Namespace** out, int max) const {
    int n = 0;
    auto push = [&](ts::Namespace* ns) {
        // A repeated namespace keeps its nearest place, and once `out` is full the farthest ones
        // are dropped.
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
    // Both lookups happen once, so the classes must be declared before the first call.
    static const ClassRep* kScriptGroup = findClass("ScriptGroup");
    if (cls_->isA(kScriptObject) || cls_->isA(kScriptGroup)) {
        for (Name cn : {scriptClass_, superClass_})
            if (cn) push(in.findNamespace(cn));
    } else if (isDatablock()) {
        // `className = Armor;` puts a datablock's methods in Armor::, as the
        // game's player datablocks are written.
        static const Name kClassName = ts::intern("className");
        const Value cn = getField(kClassName);
        if (!cn.empty()) push(in.findNamespace(ts::intern(cn.str())));
    }
    // An object named A with class B and superClass C yields A, B, C, then its engine classes up
    // to the root.
    for (ClassRep* c = cls_; c; c = c->parent) push(c->ns);
    return n;
}

// beginDelete() calls this before finishDelete() unlinks anything, so the script can still find
// the object by id or name; deleted_ is already set, so deleting it again inside onRemove does
// nothing.
void callOnRemove(SimObject* o) { ts::interp().callback(o, "onRemove", {Value(static_cast<double>(o->id()))}); }

}  // namespace grix::sim
