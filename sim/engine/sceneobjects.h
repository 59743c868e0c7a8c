// Scene objects: SceneObject and every engine class below it, with a
// position, scale and rotation, the box of their class and its type mask.
// The queries themselves are the pure geometry of engine/scene.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/simobject.h"

namespace grix::sim {

class SceneObject : public SimObject {
public:
    explicit SceneObject(ClassRep* cls);
    ~SceneObject() override;

    const Vec3& position() const { return entry_.pos; }
    void setPosition(const Vec3& p) { entry_.pos = p; }
    const Vec3& scale() const { return entry_.scale; }
    void setScale(const Vec3& s) { entry_.scale = s; }
    // Axis and angle, kept as the text it was given.
    const std::string& rotation() const { return rotation_; }
    void setRotation(std::string r) { rotation_ = std::move(r); }

    // The geometry the queries see, with this object's id.
    SceneEntry entry() const;

    bool getEngineField(Name field, Value& out) const override;
    bool setEngineField(Name field, const Value& v) override;
    void engineFieldNames(std::vector<std::string>& out) const override;
    uint32_t typeMask() const override { return entry_.typeMask; }

    // The registered, not deleted scene objects.
    static std::vector<SceneEntry> sceneEntries();

private:
    SceneEntry entry_;  // id filled in by entry()
    std::string rotation_ = "1 0 0 0";
};

// Makes SceneObject the factory of SceneObject and every class below it.
// Runs after declareEngineClasses().
void declareSceneClasses();

// The one host-wide container search that containerSearchNext() walks.
class ContainerSearch {
public:
    void start(std::vector<uint32_t> ids);
    // Next result whose object still exists, else nullopt (also before any search).
    std::optional<uint32_t> next();

private:
    std::vector<uint32_t> ids_;
    size_t pos_ = 0;
};

ContainerSearch& containerSearch();

}  // namespace grix::sim
