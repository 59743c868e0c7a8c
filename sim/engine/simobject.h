// Engine objects: ids, names, fields, groups, and the engine class tree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/objectrec.h"
#include "ts/strtab.h"
#include "ts/value.h"

namespace grix::ts {
struct Namespace;
class Interp;
}  // namespace grix::ts

namespace grix::sim {

using ts::Name;
using ts::Value;

class SimObject;
class SimSet;
class SimGroup;

struct ClassRep {
    Name name = nullptr;
    ClassRep* parent = nullptr;
    ts::Namespace* ns = nullptr;
    SimObject* (*create)(ClassRep*) = nullptr;
    bool isA(const ClassRep* other) const;
    bool isA(std::string_view other) const;
};

// Declares a class; the parent must be declared first. Returns the class.
ClassRep* declareClass(std::string_view name, std::string_view parent, SimObject* (*create)(ClassRep*));
ClassRep* findClass(std::string_view name);
const std::vector<ClassRep*>& allClasses();

class SimObject {
public:
    explicit SimObject(ClassRep* cls);
    virtual ~SimObject();
    SimObject(const SimObject&) = delete;
    SimObject& operator=(const SimObject&) = delete;

    ObjectRec rec{};  // what a plug-in sees: id at 32, bucket link at 16

    uint32_t id() const { return rec.id; }
    Name name() const { return name_; }  // interned: for lookups
    const std::string& nameText() const { return nameText_; }  // as given
    void setName(std::string_view n);  // "" clears
    ClassRep* cls() const { return cls_; }
    const char* className() const { return cls_->name; }
    SimGroup* group() const { return group_; }
    bool registered() const { return registered_; }
    bool deleted() const { return deleted_; }

    // Fields: engine fields of the class first, then dynamic ones.
    Value getField(Name field) const;
    void setField(Name field, const Value& v);
    const std::unordered_map<Name, Value>& dynamicFields() const { return fields_; }
    virtual bool getEngineField(Name field, Value& out) const;
    virtual bool setEngineField(Name field, const Value& v);
    virtual void engineFieldNames(std::vector<std::string>& out) const;

    // Namespaces a method is looked up in, nearest first.
    int namespaceChain(ts::Interp& in, ts::Namespace** out, int max) const;

    virtual SimSet* asSet() { return nullptr; }
    virtual bool isDatablock() const { return false; }
    // The type mask of the host's type bits.
    virtual uint32_t typeMask() const { return 0; }

protected:
    // Engine-side cleanup when deleted (groups delete or release members).
    virtual void onDeleteEngine() {}

private:
    friend class ObjectManager;
    friend class SimSet;
    friend class SimGroup;
    ClassRep* cls_;
    Name name_ = nullptr;
    std::string nameText_;
    SimGroup* group_ = nullptr;
    std::vector<SimSet*> sets_;
    std::unordered_map<Name, Value> fields_;
    Name scriptClass_ = nullptr;  // the "class" and "superClass" fields, interned
    Name superClass_ = nullptr;
    bool registered_ = false;
    bool deleted_ = false;
};

class SimSet : public SimObject {
public:
    using SimObject::SimObject;
    SimSet* asSet() override { return this; }
    virtual void add(SimObject* o);
    virtual void remove(SimObject* o);
    bool contains(const SimObject* o) const;
    int count() const { return static_cast<int>(members_.size()); }
    SimObject* at(int i) const { return i >= 0 && i < count() ? members_[static_cast<size_t>(i)] : nullptr; }
    virtual void clear();
    const std::vector<SimObject*>& members() const { return members_; }

protected:
    void onDeleteEngine() override;
    std::vector<SimObject*> members_;
};

// A group owns its members: an object is in at most one group, and deleting
// the group deletes them.
class SimGroup : public SimSet {
public:
    using SimSet::SimSet;
    void add(SimObject* o) override;
    void remove(SimObject* o) override;
    void clear() override;
};

class ObjectManager {
public:
    ObjectManager();
    // Gives the object its id and enters it in the id dictionary and the names.
    void registerObject(SimObject* o);
    // Runs onRemove, deletes a group's members, removes it from its group
    // and sets, frees its id. The memory is released once no script call is
    // running.
    void deleteObject(SimObject* o);
    SimObject* byId(uint32_t id) const;
    SimObject* byName(std::string_view name) const;
    // Id text ("1234") or name.
    SimObject* find(std::string_view text) const;
    void nameChanged(SimObject* o, Name oldName);
    void collect();  // frees deleted objects
    uint32_t nextId() const { return nextId_; }
    std::vector<SimObject*> liveObjects() const;

private:
    bool beginDelete(SimObject* o);  // false when there is nothing to delete
    void finishDelete(SimObject* o);
    uint32_t nextId_ = 1000;
    std::unordered_map<Name, std::vector<SimObject*>> names_;
    std::vector<SimObject*> graveyard_;
};

ObjectManager& objects();

// Runs the object's onRemove method as it is deleted (objecthost.cpp).
void callOnRemove(SimObject* o);

// Creates an object of a class by name; nullptr when the class is unknown.
SimObject* instantiate(std::string_view className);
// Declares the engine class tree.
void declareEngineClasses();

}  // namespace grix::sim
