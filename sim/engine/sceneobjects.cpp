/*
 * Connects live objects to the geometry queries. Constructor and destructor keep a process-wide
 * set of scene objects, from which sceneEntries() builds the list the queries take. Position,
 * scale and rotation are exposed as text fields, and other fields go to SimObject. Search results
 * are walked separately: start() stores a list of ids and next() hands them out one by one.
 */
#include "engine/sceneobjects.h"

#include <unordered_set>

namespace grix::sim {

namespace {

// Every scene object that exists in memory; the queries keep only the live ones.
std::unordered_set<SceneObject*>& allSceneObjects() {
    // Never deleted, so the set still exists if a scene object is destroyed during program exit.
    // Its iteration order is unspecified.
    static auto* set = new std::unordered_set<SceneObject*>;
    return *set;
}

// Nearest parent first and without the class itself, the order defaultBoxFor() needs.
std::vector<std::string> ancestorsOf(const ClassRep* cls) {
    std::vector<std::string> out;
    for (const ClassRep* c = cls->parent; c; c = c->parent) out.emplace_back(c->name);
    return out;
}

Name fieldPosition() {
    static Name n = ts::intern("position");
    return n;
}
Name fieldRotation() {
    static Name n = ts::intern("rotation");
    return n;
}
Name fieldScale() {
    static Name n = ts::intern("scale");
    return n;
}

SimObject* makeSceneObject(ClassRep* c) { return new SceneObject(c); }

}  // namespace

SceneObject::SceneObject(ClassRep* cls) : SimObject(cls) {
    // Class and box never change, so the mask and shape are worked out once.
    entry_ = makeEntry(0, cls->name, ancestorsOf(cls), Vec3{});
    allSceneObjects().insert(this);
}

SceneObject::~SceneObject() { allSceneObjects().erase(this); }

SceneEntry SceneObject::entry() const {
    SceneEntry e = entry_;
    // Read on each call, because the stored entry keeps the id 0 it was built with.
    e.id = id();
    return e;
}

bool SceneObject::getEngineField(Name field, Value& out) const {
    if (field == fieldPosition()) out = Value(formatVec3(entry_.pos));
    else if (field == fieldScale()) out = Value(formatVec3(entry_.scale));
    else if (field == fieldRotation()) out = Value(rotation_);
    else return SimObject::getEngineField(field, out);
    return true;
}

// Missing words become 0, so writing "2" to scale gives (2, 0, 0) and flattens the box. Rotation
// is stored as text and does not turn the box.
bool SceneObject::setEngineField(Name field, const Value& v) {
    if (field == fieldPosition()) entry_.pos = parseVec3(v.str());
    else if (field == fieldScale()) entry_.scale = parseVec3(v.str());
    else if (field == fieldRotation()) rotation_ = v.str();
    else return SimObject::setEngineField(field, v);
    return true;
}

void SceneObject::engineFieldNames(std::vector<std::string>& out) const {
    SimObject::engineFieldNames(out);
    out.insert(out.end(), {"position", "rotation", "scale"});
}

std::vector<SceneEntry> SceneObject::sceneEntries() {
    std::vector<SceneEntry> out;
    out.reserve(allSceneObjects().size());
    for (SceneObject* o : allSceneObjects())
        if (o->registered() && !o->deleted()) out.push_back(o->entry());
    return out;
}

void declareSceneClasses() {
    ClassRep* root = findClass("SceneObject");
    // Without a declared SceneObject class there is nothing to redeclare.
    if (!root) return;
    // allClasses() lists parents before children, so each parent is redeclared first.
    std::vector<ClassRep*> classes = allClasses();
    for (ClassRep* c : classes)
        if (c->isA(root)) declareClass(c->name, c->parent ? std::string_view(c->parent->name) : "", makeSceneObject);
}

// Replaces any walk in progress and begins again at the first id.
void ContainerSearch::start(std::vector<uint32_t> ids) {
    ids_ = std::move(ids);
    pos_ = 0;
}

std::optional<uint32_t> ContainerSearch::next() {
    while (pos_ < ids_.size()) {
        // The position moves on before the check, so a vanished object is passed over for good:
        // with 5, 7, 9 and 7 gone, the calls give 5, 9, then nullopt.
        uint32_t id = ids_[pos_++];
        if (objects().byId(id)) return id;
    }
    return std::nullopt;
}

// All callers share this one cursor, so a new start() ends an earlier caller's walk.
ContainerSearch& containerSearch() {
    static auto* s = new ContainerSearch;
    return *s;
}

}  // namespace grix::sim
