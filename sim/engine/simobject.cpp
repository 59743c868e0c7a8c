#include "engine/simobject.h"

#include <algorithm>
#include <cstdlib>

namespace grix::sim {

namespace {

// One chain head per bucket, all null at start. The bucket is picked with id & (kIdBuckets - 1),
// which reaches every bucket only if kIdBuckets is a power of two.
ObjectRec* gIdTable[kIdBuckets];

}  // namespace

// The functions below reach the buckets through this pointer, not through the array, so
// registering, unlinking and lookup must keep using the same one.
ObjectRec** gIdDictionary = gIdTable;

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
    o->deleted_ = true;
    callOnRemove(o);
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

}  // namespace grix::sim
