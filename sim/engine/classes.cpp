// The engine class tree: each class with its namespace, the parent's
// namespace its parent.
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/simobject.h"
#include "ts/interp.h"

namespace grix::sim {

namespace {

// Holds the classes in the order they were first declared. The vector is allocated on the first
// call and not freed here, so the ClassRep pointers and the reference stay usable even while other
// statics are being destroyed at exit.
std::vector<ClassRep*>& classList() {
    static std::vector<ClassRep*>* list = new std::vector<ClassRep*>;
    return *list;
}

// Keyed by the interned Name, so a key has to come from ts::intern or from the string table's
// lookup, as in declareClass and findClass. Allocated once and kept, like the list.
std::unordered_map<Name, ClassRep*>& classMap() {
    static auto* map = new std::unordered_map<Name, ClassRep*>;
    return *map;
}

// The C++ type behind the Db rows of the table below. It differs from a plain SimObject in its
// isDatablock answer alone; the inherited constructors let make build it from a ClassRep.
class DataBlock : public SimObject {
public:
    using SimObject::SimObject;
    bool isDatablock() const override { return true; }
};

// Each instantiation yields a plain function pointer of the type that ClassRep::create stores. The
// object comes back bare: naming and registering it is left to the caller.
template <class T>
SimObject* make(ClassRep* c) {
    return new T(c);
}

}  // namespace

// Climbs the parent links, starting with the class itself, so a class is also its own kind.
// GuiTextEditCtrl matches SimSet after four steps: GuiTextCtrl, GuiControl, SimGroup, SimSet. A
// null argument gives false. The loop relies on the parent links having no cycle.
bool ClassRep::isA(const ClassRep* other) const {
    for (const ClassRep* c = this; c; c = c->parent)
        if (c == other) return true;
    return false;
}

// The same climb by name, ignoring case. The name need not belong to a declared class; an unknown
// one simply matches nothing and gives false.
bool ClassRep::isA(std::string_view other) const {
    for (const ClassRep* c = this; c; c = c->parent)
        if (ts::iequals(c->name, other)) return true;
    return false;
}

// Adds a class or redefines an existing one. The parent must have been declared already: an
// unknown parent name is not reported but leaves the class without a parent, as an empty one does,
// and cuts it off from inherited methods.
ClassRep* declareClass(std::string_view name, std::string_view parent, SimObject* (*create)(ClassRep*)) {
    ClassRep* p = parent.empty() ? nullptr : findClass(parent);
    Name n = ts::intern(name);
    auto it = classMap().find(n);
    ClassRep* c;
    if (it != classMap().end()) {
        // Redeclaring reuses the same ClassRep, so pointers held by child classes and by live
        // objects stay valid and see the new parent and creator.
        c = it->second;
    } else {
        c = new ClassRep;
        c->name = n;
        // Reached for new names alone, so a redeclared class keeps its first position and does not
        // appear twice in the list.
        classList().push_back(c);
        classMap().emplace(n, c);
    }
    c->parent = p;
    c->create = create;
    c->ns = ts::interp().namespaceFor(n);
    // p->ns is already set here, because a ClassRep gets its namespace before declareClass returns
    // it. Without a parent the link is cleared, which also drops an older link when a class is
    // redeclared.
    c->ns->parent = p ? p->ns : nullptr;
    return c;
}

// Asks the string table with lookup instead of intern. Class names are interned when declared, so
// a null Name already proves that there is no such class.
ClassRep* findClass(std::string_view name) {
    Name n = ts::strings().lookup(name);
    if (!n) return nullptr;
    auto it = classMap().find(n);
    return it == classMap().end() ? nullptr : it->second;
}

// Hands out the live vector, not a copy, so a loop over it must not declare new classes: growth
// could invalidate its iterators.
const std::vector<ClassRep*>& allClasses() { return classList(); }

// Gives null for an unknown class and for one declared without a creator, so callers have to check
// unless they know the class is in the table. The new object is not registered yet; see
// startEngine for the steps that follow.
SimObject* instantiate(std::string_view className) {
    ClassRep* c = findClass(className);
    if (!c || !c->create) return nullptr;
    return c->create(c);
}

// ---------------------------------------------------------------- classes

void declareEngineClasses() {
    // Picks the C++ type that stores the object, apart from its script class. GuiTextCtrl and Path
    // are both built as SimGroup and differ in their ClassRep.
    enum K { Obj, Set, Group, Db };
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
    // Rows are declared from top to bottom, so a parent must stand above its children. With
    // GuiTextCtrl moved above GuiControl, findClass would return null for its parent.
    for (const Row& r : rows) {
        // Starts null so that a kind without a case below would give a class that exists but that
        // instantiate refuses to create.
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
