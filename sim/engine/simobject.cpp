/*
 * Keeps the engine's class tree and its live objects. Classes are declared once into shared
 * tables, and instantiate then builds a bare object through the create function of its class. The
 * object cannot be found until registerObject gives it an id and enters it in the id buckets and
 * the name lists. Sets and groups record membership on both sides, so either end can undo it.
 * Deletion has two halves, a script callback and then the unlinking, and the memory waits in the
 * graveyard until collect runs.
 */
#include "engine/simobject.h"

#include <algorithm>
#include <cstdlib>

#include "ts/interp.h"

namespace grix::sim {

namespace {

// The list keeps classes in the order of their first declaration. It is allocated on first use and
// is not destroyed at exit, so code that runs during static initialisation or teardown can still
// reach it.
std::vector<ClassRep*>& classList() {
    static std::vector<ClassRep*>* list = new std::vector<ClassRep*>;
    return *list;
}

// Keyed by the interned name pointer, so a lookup compares pointers, not text. A name must be
// interned before it can be used as a key here.
std::unordered_map<Name, ClassRep*>& classMap() {
    static auto* map = new std::unordered_map<Name, ClassRep*>;
    return *map;
}

// One chain head per bucket, all null at start. The bucket is picked with id & (kIdBuckets - 1),
// which reaches every bucket only if kIdBuckets is a power of two.
ObjectRec* gIdTable[kIdBuckets];

class DataBlock : public SimObject {
public:
    using SimObject::SimObject;
    bool isDatablock() const override { return true; }
};

template <class T>
SimObject* make(ClassRep* c) {
    // Each instantiation has exactly the signature of ClassRep::create, so declareEngineClasses
    // can store it as a plain function pointer. The caller owns the new object.
    return new T(c);
}

}  // namespace

// The functions below reach the buckets through this pointer, not through the array, so
// registering, unlinking and lookup must keep using the same one.
ObjectRec** gIdDictionary = gIdTable;

// Walks from this class up to its root, so a class counts as its own kind. A null argument gives
// false, because the loop stops before it compares a null link.
bool ClassRep::isA(const ClassRep* other) const {
    for (const ClassRep* c = this; c; c = c->parent)
        if (c == other) return true;
    return false;
}

// Compares the names as text without regard to case, so the argument need not be interned. An
// unknown name simply gives false.
bool ClassRep::isA(std::string_view other) const {
    for (const ClassRep* c = this; c; c = c->parent)
        if (ts::iequals(c->name, other)) return true;
    return false;
}

// Declaring a known name again updates the existing ClassRep in place, so pointers held by objects
// and by child classes stay valid. A parent that is not found leaves the class as a root, with no
// error.
ClassRep* declareClass(std::string_view name, std::string_view parent, SimObject* (*create)(ClassRep*)) {
    ClassRep* p = parent.empty() ? nullptr : findClass(parent);
    Name n = ts::intern(name);
    auto it = classMap().find(n);
    ClassRep* c;
    if (it != classMap().end()) {
        c = it->second;
    } else {
        c = new ClassRep;
        c->name = n;
        classList().push_back(c);
        classMap().emplace(n, c);
    }
    c->parent = p;
    c->create = create;
    c->ns = ts::interp().namespaceFor(n);
    // The script namespaces are linked in the same shape as the classes. The parent's ns was
    // filled in when the parent was declared, which is one reason for declaring parents first.
    c->ns->parent = p ? p->ns : nullptr;
    return c;
}

ClassRep* findClass(std::string_view name) {
    Name n = ts::strings().lookup(name);
    // The map holds only interned names, so text with no entry in the string table cannot name a
    // class.
    if (!n) return nullptr;
    auto it = classMap().find(n);
    return it == classMap().end() ? nullptr : it->second;
}

const std::vector<ClassRep*>& allClasses() { return classList(); }

// ---------------------------------------------------------------- SimObject

SimObject::SimObject(ClassRep* cls) : cls_(cls) { rec.owner = this; }

SimObject::~SimObject() = default;

// The new name is stored before nameChanged runs, since that method reads name_ for the entry to
// add and gets the old name as an argument. Before registration only the members change;
// registerObject enters the name later.
void SimObject::setName(std::string_view n) {
    Name old = name_;
    name_ = n.empty() ? nullptr : ts::intern(n);
    nameText_.assign(n);
    // Giving an object the name it already has still makes it the newest holder.
    if (registered_ && (old || name_)) objects().nameChanged(this, old);
}

// Engine fields hide dynamic fields of the same name. A field found in neither place reads as an
// empty Value, so a missing field and an empty one look alike.
Value SimObject::getField(Name field) const {
    Value v;
    if (getEngineField(field, v)) return v;
    auto it = fields_.find(field);
    return it == fields_.end() ? Value() : it->second;
}

void SimObject::setField(Name field, const Value& v) {
    // A field that the engine class accepts stops here and never reaches fields_. The base version
    // accepts none, so on a plain SimObject every field is dynamic.
    if (setEngineField(field, v)) return;
    // The script class names are kept interned: every method call reads them.
    static Name kClass = ts::intern("class");
    static Name kSuper = ts::intern("superClass");
    // The two class names are cached in addition to the normal storage below, so they still show
    // up among the dynamic fields. An empty value clears the cached name as well.
    if (field == kClass) scriptClass_ = v.empty() ? nullptr : ts::intern(v.str());
    else if (field == kSuper) superClass_ = v.empty() ? nullptr : ts::intern(v.str());
    // An empty value removes the field, so dumps list only fields that hold something.
    if (v.empty()) fields_.erase(field);
    else fields_[field] = v;
}

bool SimObject::getEngineField(Name, Value&) const { return false; }
bool SimObject::setEngineField(Name, const Value&) { return false; }
void SimObject::engineFieldNames(std::vector<std::string>&) const {}

// Fills out with at most max namespaces and returns how many were written. For a ScriptObject
// named Foo whose class field is Bar, the order is Foo (if it has functions), Bar, ScriptObject,
// SimObject.
int SimObject::namespaceChain(ts::Interp& in, ts::Namespace** out, int max) const {
    int n = 0;
    // Skips a null namespace, anything beyond max, and duplicates. A namespace reached twice keeps
    // its first, nearer place, for example when the name and the class field are the same.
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
    // Engine classes come last, from the object's own class to the root, so script functions on
    // the name or script classes override them.
    for (ClassRep* c = cls_; c; c = c->parent) push(c->ns);
    return n;
}

// ---------------------------------------------------------------- sets

void SimSet::add(SimObject* o) {
    // A deleted set is freed once the running script returns, and a deleted
    // object has already left every set: neither may take a membership then
    // (a `new` tree whose group an onAdd deletes still adds the next child).
    if (!o || o == this || deleted_ || o->deleted_ || contains(o)) return;
    // The membership is stored twice: here for walking the set, and in the object's sets_ so that
    // finishDelete can find every set that holds it. Both lists must change together.
    members_.push_back(o);
    o->sets_.push_back(this);
}

void SimSet::remove(SimObject* o) {
    auto it = std::find(members_.begin(), members_.end(), o);
    if (it == members_.end()) return;
    // Erasing from the vector keeps the order of the remaining members, which at() and the scripts
    // walking a set by index can see.
    members_.erase(it);
    auto& s = o->sets_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

bool SimSet::contains(const SimObject* o) const {
    return std::find(members_.begin(), members_.end(), o) != members_.end();
}

void SimSet::clear() {
    while (!members_.empty()) remove(members_.back());
}

// A plain set only lets go of its members; they live on. For a group, deleteObject has already
// emptied the member list by deleting the members before this is called.
void SimSet::onDeleteEngine() { clear(); }

void SimGroup::add(SimObject* o) {
    // An object already in this group returns early and so keeps its position instead of moving to
    // the end.
    if (!o || o == this || deleted() || o->deleted_ || contains(o)) return;
    // A group may not end up inside itself.
    for (SimGroup* g = group(); g; g = g->group())
        if (g == o) return;
    // This comes after the checks, so a refused add leaves the object in its old group. It must
    // also come before group_ is set, because the old group's remove resets group_ to null.
    if (o->group_) o->group_->remove(o);
    SimSet::add(o);
    o->group_ = this;
}

void SimGroup::remove(SimObject* o) {
    // For an object that is not a member nothing happens, so its link to another group is left
    // alone.
    if (!contains(o)) return;
    SimSet::remove(o);
    if (o->group_ == this) o->group_ = nullptr;
}

void SimGroup::clear() {
    while (!members_.empty()) remove(members_.back());
}

// ---------------------------------------------------------------- manager

ObjectManager::ObjectManager() {}

// Registering twice does nothing. The registered_ flag also stays set after deletion, so a deleted
// object cannot be entered again under a new id.
void ObjectManager::registerObject(SimObject* o) {
    if (o->registered_) return;
    o->rec.id = nextId_++;
    uint32_t b = o->rec.id & (kIdBuckets - 1);
    // The new record goes to the head of its chain, so no walk is needed. The link lives inside
    // the object itself, which is why it must be unlinked before the memory is freed.
    o->rec.nextInBucket = gIdDictionary[b];
    gIdDictionary[b] = &o->rec;
    o->registered_ = true;
    if (o->name_) names_[o->name_].push_back(o);
}

// onRemove runs for a group before its members, while the unlinking runs for the members first. If
// G holds A and then B, and B holds C, onRemove runs for G, B, C, A and finishDelete for C, B, A,
// G.
void ObjectManager::deleteObject(SimObject* o) {
    if (!beginDelete(o)) return;
    // A group's members go with it, last first, each with its own members
    // before the next, as a recursion would go; but on a stack of our own,
    // since a script can nest groups deeper than the machine stack reaches.
    std::vector<SimObject*> pending{o};
    while (!pending.empty()) {
        // The member list is read afresh on each pass, because an onRemove callback may have
        // added, moved or deleted members since the last one.
        auto* g = dynamic_cast<SimGroup*>(pending.back());
        if (g && !g->members().empty()) {
            SimObject* m = g->members().back();
            // beginDelete refuses a member whose deletion is already under way, as when its own
            // onRemove deletes this group, and one that was never registered. Such a member is
            // only taken out of the group; otherwise the loop would meet it forever.
            if (beginDelete(m)) pending.push_back(m);
            else if (!g->members().empty() && g->members().back() == m) g->remove(m);
            continue;
        }
        finishDelete(pending.back());
        pending.pop_back();
    }
}

bool ObjectManager::beginDelete(SimObject* o) {
    if (!o || o->deleted_ || !o->registered_) return false;
    // The flag is set before the callback, so a script that deletes the same object from within
    // onRemove gets false here and the object is not finished twice. During the callback it can
    // still be found by id and by name.
    o->deleted_ = true;
    ts::interp().callback(o, "onRemove", {Value(static_cast<double>(o->id()))});
    return true;
}

// Cuts every link to the object, so that no lookup or set can return it once it is in the
// graveyard. Its memory stays valid until collect, for script calls further up the stack that
// still hold the pointer.
void ObjectManager::finishDelete(SimObject* o) {
    o->onDeleteEngine();
    // The group goes first, through SimGroup::remove, which also clears group_. The loop after it
    // ends because each remove takes its set out of sets_.
    if (o->group_) o->group_->remove(o);
    while (!o->sets_.empty()) o->sets_.back()->remove(o);
    uint32_t b = o->rec.id & (kIdBuckets - 1);
    // Walks the chain by the address of each link, so the head of the bucket and a record in the
    // middle are unlinked by the same assignment.
    for (ObjectRec** p = &gIdDictionary[b]; *p; p = &(*p)->nextInBucket) {
        if (*p == &o->rec) {
            *p = o->rec.nextInBucket;
            break;
        }
    }
    o->rec.nextInBucket = nullptr;
    if (o->name_) {
        // deleted_ is already set, so nameChanged only takes the object out of the list. An older
        // holder of the same name, if there is one, becomes the one that byName returns.
        nameChanged(o, o->name_);
        o->name_ = nullptr;
        o->nameText_.clear();
    }
    graveyard_.push_back(o);
}

void ObjectManager::collect() {
    std::vector<SimObject*> dead;
    // The list is taken over before anything is freed, so an object that enters the graveyard
    // during these deletes waits for the next call and does not disturb the loop.
    dead.swap(graveyard_);
    for (SimObject* o : dead) delete o;
}

// Objects are visible here from registerObject until finishDelete, which includes the time their
// onRemove runs.
SimObject* ObjectManager::byId(uint32_t id) const {
    for (ObjectRec* r = gIdDictionary[id & (kIdBuckets - 1)]; r; r = r->nextInBucket)
        if (r->id == id) return r->owner;
    return nullptr;
}

SimObject* ObjectManager::byName(std::string_view name) const {
    Name n = ts::strings().lookup(name);
    if (!n) return nullptr;
    auto it = names_.find(n);
    if (it == names_.end() || it->second.empty()) return nullptr;
    // Holders are kept oldest first, so the last one is the object that most recently took the
    // name.
    return it->second.back();
}

// Text made only of digits is always taken as an id and never tried as a name. Anything else, such
// as "-5" or "12a", is looked up as a name.
SimObject* ObjectManager::find(std::string_view text) const {
    if (text.empty()) return nullptr;
    bool digits = true;
    for (char c : text) digits = digits && c >= '0' && c <= '9';
    if (digits) {
        // Ten digits are enough for any 32-bit id and always fit in 64 bits. The check below then
        // turns away values such as 4294967296, which the cast would wrap to 0.
        if (text.size() > 10) return nullptr;
        uint64_t v = std::strtoull(std::string(text).c_str(), nullptr, 10);
        return v > 0xFFFFFFFFull ? nullptr : byId(static_cast<uint32_t>(v));
    }
    return byName(text);
}

// Expects o->name_ to hold the new name already. Taking the object out and adding it at the back
// moves it to the newest place even when both names are equal.
void ObjectManager::nameChanged(SimObject* o, Name oldName) {
    if (oldName) {
        auto it = names_.find(oldName);
        if (it != names_.end()) {
            auto& v = it->second;
            v.erase(std::remove(v.begin(), v.end(), o), v.end());
            // A name without holders is dropped, so names_ does not grow with every name ever
            // used.
            if (v.empty()) names_.erase(it);
        }
    }
    if (o->name_ && !o->deleted_) names_[o->name_].push_back(o);
}

// Returns a snapshot, so callers may delete objects while walking it, but must then expect entries
// that are already deleted.
std::vector<SimObject*> ObjectManager::liveObjects() const {
    std::vector<SimObject*> out;
    for (uint32_t b = 0; b < kIdBuckets; ++b)
        for (ObjectRec* r = gIdDictionary[b]; r; r = r->nextInBucket) out.push_back(r->owner);
    // The buckets mix the ids, so sorting is what gives a stable order. Ids only count up, so this
    // is also the order of registration.
    std::sort(out.begin(), out.end(), [](SimObject* a, SimObject* b) { return a->id() < b->id(); });
    return out;
}

ObjectManager& objects() {
    static ObjectManager* m = new ObjectManager;
    return *m;
}

// The result has no id and is not in any table yet; the caller must pass it to registerObject. A
// class declared without a create function also gives nullptr.
SimObject* instantiate(std::string_view className) {
    ClassRep* c = findClass(className);
    if (!c || !c->create) return nullptr;
    return c->create(c);
}

// ---------------------------------------------------------------- classes

void declareEngineClasses() {
    enum K { Obj, Set, Group, Db };
    // Several script classes share one C++ type, and kind picks which one is built. A class marked
    // Group can hold children, so every GUI control here is a SimGroup.
    struct Row {
        const char* name;
        const char* parent;
        K kind;
    };
    // The game's class tree; GuiCanvas and GuiTextEditCtrl are the host's
    // own controls (Canvas, ConsoleEntry) beside it.
    static const Row rows[] = {
        {"SimObject", "", Obj}, {"ScriptObject", "SimObject", Obj}, {"SimSet", "SimObject", Set},
        {"SimGroup", "SimSet", Group}, {"GuiControl", "SimGroup", Group}, {"GuiTextCtrl", "GuiControl", Group},
        {"GuiSwatchCtrl", "GuiControl", Group}, {"GuiButtonBaseCtrl", "GuiControl", Group},
        {"GuiArrayCtrl", "GuiControl", Group}, {"GuiScrollCtrl", "GuiControl", Group},
        {"GuiMouseEventCtrl", "GuiControl", Group}, {"GuiProgressCtrl", "GuiControl", Group},
        {"GuiSliderCtrl", "GuiControl", Group}, {"GuiConsoleTextCtrl", "GuiControl", Group},
        {"GuiTSCtrl", "GuiControl", Group}, {"GuiObjectView", "GuiTSCtrl", Group},
        {"GameTSCtrl", "GuiTSCtrl", Group}, {"EditTSCtrl", "GuiTSCtrl", Group},
        {"GuiPlayerView", "GuiTSCtrl", Group}, {"GuiShapeNameHud", "GuiControl", Group},
        {"GuiHealthBarHud", "GuiControl", Group}, {"GuiGraphCtrl", "GuiControl", Group},
        {"GuiInspector", "GuiControl", Group}, {"GuiChunkedBitmapCtrl", "GuiControl", Group},
        {"GuiInputCtrl", "GuiControl", Group}, {"GuiNoMouseCtrl", "GuiControl", Group},
        {"GuiBitmapBorderCtrl", "GuiControl", Group}, {"GuiBackgroundCtrl", "GuiControl", Group},
        {"GuiEditorRuler", "GuiControl", Group}, {"GuiClockHud", "GuiControl", Group},
        {"GuiEditCtrl", "GuiControl", Group}, {"GuiFilterCtrl", "GuiControl", Group},
        {"GuiFrameSetCtrl", "GuiControl", Group}, {"GuiMenuBar", "GuiControl", Group},
        {"GuiMessageVectorCtrl", "GuiControl", Group}, {"GuiBitmapCtrl", "GuiControl", Group},
        {"GuiCrossHairHud", "GuiBitmapCtrl", Group}, {"GuiCanvas", "GuiControl", Group},
        {"GuiTextEditCtrl", "GuiTextCtrl", Group},
        {"ScriptGroup", "SimGroup", Group}, {"NetConnection", "SimGroup", Group},
        {"GameConnection", "NetConnection", Group}, {"Path", "SimGroup", Group},
        {"TCPObject", "SimObject", Obj}, {"SOCKObject", "TCPObject", Obj}, {"HTTPObject", "TCPObject", Obj},
        {"SimDataBlock", "SimObject", Db}, {"AudioEnvironment", "SimDataBlock", Db},
        {"AudioSampleEnvironment", "SimDataBlock", Db}, {"AudioDescription", "SimDataBlock", Db},
        {"GameBaseData", "SimDataBlock", Db}, {"ShapeBaseData", "GameBaseData", Db},
        {"CameraData", "ShapeBaseData", Db}, {"ItemData", "ShapeBaseData", Db},
        {"MissionMarkerData", "ShapeBaseData", Db}, {"PathCameraData", "ShapeBaseData", Db},
        {"PlayerData", "ShapeBaseData", Db}, {"StaticShapeData", "ShapeBaseData", Db},
        {"VehicleData", "ShapeBaseData", Db}, {"FlyingVehicleData", "VehicleData", Db},
        {"WheeledVehicleData", "VehicleData", Db}, {"DebrisData", "GameBaseData", Db},
        {"ProjectileData", "GameBaseData", Db}, {"ShapeBaseImageData", "GameBaseData", Db},
        {"TriggerData", "GameBaseData", Db}, {"ExplosionData", "GameBaseData", Db},
        {"fxLightData", "GameBaseData", Db}, {"LightningData", "GameBaseData", Db},
        {"ParticleEmitterNodeData", "GameBaseData", Db}, {"SplashData", "GameBaseData", Db},
        {"fxDTSBrickData", "GameBaseData", Db}, {"ParticleEmitterData", "GameBaseData", Db},
        {"WheeledVehicleTire", "SimDataBlock", Db}, {"WheeledVehicleSpring", "SimDataBlock", Db},
        {"TSShapeConstructor", "SimDataBlock", Db}, {"AudioProfile", "SimDataBlock", Db},
        {"ParticleData", "SimDataBlock", Db}, {"MaterialPropertyMap", "SimObject", Obj},
        {"NetObject", "SimObject", Obj}, {"SceneObject", "NetObject", Obj}, {"GameBase", "SceneObject", Obj},
        {"ShapeBase", "GameBase", Obj}, {"MissionMarker", "ShapeBase", Obj}, {"SpawnSphere", "MissionMarker", Obj},
        {"VehicleSpawnMarker", "MissionMarker", Obj}, {"Waypoint", "MissionMarker", Obj},
        {"StaticShape", "ShapeBase", Obj}, {"ScopeAlwaysShape", "StaticShape", Obj}, {"Player", "ShapeBase", Obj},
        {"AIPlayer", "Player", Obj}, {"Camera", "ShapeBase", Obj}, {"Item", "ShapeBase", Obj},
        {"PathCamera", "ShapeBase", Obj}, {"Vehicle", "ShapeBase", Obj}, {"FlyingVehicle", "Vehicle", Obj},
        {"WheeledVehicle", "Vehicle", Obj}, {"Explosion", "GameBase", Obj}, {"Splash", "GameBase", Obj},
        {"Debris", "GameBase", Obj}, {"Projectile", "GameBase", Obj}, {"Trigger", "GameBase", Obj},
        {"fxLight", "GameBase", Obj}, {"Lightning", "GameBase", Obj}, {"ParticleEmitterNode", "GameBase", Obj},
        {"ParticleEmitter", "GameBase", Obj}, {"Precipitation", "GameBase", Obj}, {"TSStatic", "SceneObject", Obj},
        {"VehicleBlocker", "SceneObject", Obj}, {"Marker", "SceneObject", Obj}, {"AudioEmitter", "SceneObject", Obj},
        {"PhysicalZone", "SceneObject", Obj}, {"fxDayCycle", "SceneObject", Obj}, {"fxDTSBrick", "SceneObject", Obj},
        {"fxPlane", "SceneObject", Obj}, {"fxSunLight", "SceneObject", Obj}, {"Sky", "SceneObject", Obj},
        {"SceneRoot", "SceneObject", Obj}, {"Sun", "NetObject", Obj}, {"GuiCursor", "SimObject", Obj},
        {"ConsoleLogger", "SimObject", Obj}, {"QuotaObject", "SimObject", Obj}, {"FileObject", "SimObject", Obj},
        {"BanList", "SimObject", Obj}, {"GuiControlProfile", "SimObject", Obj}, {"MessageVector", "SimObject", Obj},
        {"ActionMap", "SimObject", Obj},
    };
    // Rows are declared from top to bottom, so a new row must stand below its parent. Placed above
    // it, the class would become a root and inherit no script functions.
    for (const Row& r : rows) {
        SimObject* (*f)(ClassRep*) = nullptr;
        switch (r.kind) {
            case Obj: f = make<SimObject>; break;
            case Set: f = make<SimSet>; break;
            case Group: f = make<SimGroup>; break;
            case Db: f = make<DataBlock>; break;
        }
        declareClass(r.name, r.parent, f);
    }
}

}  // namespace grix::sim
