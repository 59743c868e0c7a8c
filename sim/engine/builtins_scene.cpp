// TS scene built-ins: the SceneObject methods and the container queries.
#include <string>
#include <vector>

#include "engine/builtins.h"
#include "engine/scene.h"
#include "engine/sceneobjects.h"
#include "ts/interp.h"

namespace grix::sim {

namespace {

using ts::Args;
using ts::Interp;
using ts::Value;

// An axis and an angle: with an angle of 0 the axis has no effect, so this is no rotation.
const char kIdentityRotation[] = "1 0 0 0";

// Methods are found through the namespace chain, but `SceneObject::m(%x)`
// can still be called directly with any object.
SceneObject* sceneSelf(Interp& in, SimObject* o, const char* method) {
    // The interpreter passes a plain SimObject pointer, so the class has to be tested at run time.
    // On a mismatch the error is raised here and null is returned; callers test for null and
    // return without a second message.
    auto* s = dynamic_cast<SceneObject*>(o);
    if (!s) in.runtimeError(std::string(method) + ": object " + std::to_string(o->id()) + " is not a scene object.");
    return s;
}

// Splits at runs of spaces, tabs and line ends and yields no empty words: "  1   2 " gives "1" and
// "2".
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
        size_t b = i;
        while (i < text.size() && !(text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
        // After trailing whitespace the scan stops at the end with i equal to b, and without this
        // test an empty last word would be added.
        if (i > b) out.push_back(text.substr(b, i - b));
    }
    return out;
}

// Averages the two corners on each axis: from -1 to 3 the middle is 1.
Vec3 midpoint(const Aabb& b) {
    return {(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2, (b.min.z + b.max.z) / 2};
}

Value mGetPosition(Interp& in, SimObject* o, const Args&) {
    SceneObject* s = sceneSelf(in, o, "getPosition");
    return s ? Value(formatVec3(s->position())) : Value();
}

// The rotation is appended as the text the object holds, so the result has the layout that
// setTransform takes.
Value mGetTransform(Interp& in, SimObject* o, const Args&) {
    SceneObject* s = sceneSelf(in, o, "getTransform");
    return s ? Value(formatVec3(s->position()) + " " + s->rotation()) : Value();
}

// "x y z ax ay az angle": words four to seven are the rotation, kept as they
// are; a transform of a position alone means no rotation.
Value mSetTransform(Interp& in, SimObject* o, const Args& a) {
    // The object is checked before anything is parsed or set, so a call on the wrong kind of
    // object changes nothing.
    SceneObject* s = sceneSelf(in, o, "setTransform");
    if (!s) return Value();
    std::vector<std::string> w = words(a[0].str());
    s->setPosition(parseVec3(a[0].str()));
    std::string rot;
    // Takes the words at indexes 3 to 6 and joins them with single spaces: "1 2 3 0 0 1 90" gives
    // "0 0 1 90". Words past the seventh are ignored, and a shorter rotation is kept with the
    // words it has.
    for (size_t i = 3; i < w.size() && i < 7; ++i) rot += (rot.empty() ? "" : " ") + w[i];
    // The rotation is set on every call, so a transform holding just a position also replaces an
    // earlier rotation with the identity.
    s->setRotation(rot.empty() ? kIdentityRotation : rot);
    return Value();
}

Value mGetScale(Interp& in, SimObject* o, const Args&) {
    SceneObject* s = sceneSelf(in, o, "getScale");
    return s ? Value(formatVec3(s->scale())) : Value();
}

Value mSetScale(Interp& in, SimObject* o, const Args& a) {
    if (SceneObject* s = sceneSelf(in, o, "setScale")) s->setScale(parseVec3(a[0].str()));
    return Value();
}

// Six numbers in one text, the minimum corner and then the maximum. The box is worked out from the
// object's entry at the time of the call.
Value mGetWorldBox(Interp& in, SimObject* o, const Args&) {
    SceneObject* s = sceneSelf(in, o, "getWorldBox");
    if (!s) return Value();
    Aabb b = worldBox(s->entry());
    return Value(formatVec3(b.min) + " " + formatVec3(b.max));
}

Value mGetWorldBoxCenter(Interp& in, SimObject* o, const Args&) {
    SceneObject* s = sceneSelf(in, o, "getWorldBoxCenter");
    return s ? Value(formatVec3(midpoint(worldBox(s->entry())))) : Value();
}

// Arguments from the fourth on name objects the ray should ignore. One that resolves to no object
// is skipped without an error, since there is nothing to exempt.
Value fnContainerRaycast(Interp& in, SimObject*, const Args& a) {
    std::vector<uint32_t> exempt;
    for (int i = 3; i < a.size(); ++i)
        if (SimObject* o = in.findObject(a[i])) exempt.push_back(o->id());
    // The entries are gathered anew for each query, so objects moved or added since the last one
    // are taken into account.
    std::vector<SceneEntry> entries = SceneObject::sceneEntries();
    auto hit = raycast(entries, parseVec3(a[0].str()), parseVec3(a[1].str()), parseMask(a[2].str()), exempt);
    // The hit is not tested here: a miss goes to formatRayHit as well, which decides the text for
    // it.
    return Value(formatRayHit(hit));
}

// The search is carried out here, and its result is handed to the one containerSearch() that the
// radius search also uses. containerSearchNext then steps through that result, so a script has to
// start a search before it asks for objects, and should finish one loop before starting another.
Value fnInitBoxSearch(Interp&, SimObject*, const Args& a) {
    std::vector<SceneEntry> entries = SceneObject::sceneEntries();
    containerSearch().start(boxSearch(entries, parseVec3(a[0].str()), parseVec3(a[1].str()), parseMask(a[2].str())));
    return Value();
}

Value fnInitRadiusSearch(Interp&, SimObject*, const Args& a) {
    std::vector<SceneEntry> entries = SceneObject::sceneEntries();
    containerSearch().start(radiusSearch(entries, parseVec3(a[0].str()), a[1].num(), parseMask(a[2].str())));
    return Value();
}

// Gives 0 once the results run out, or if there were none, so a script can loop until it sees 0.
Value fnContainerSearchNext(Interp&, SimObject*, const Args&) {
    std::optional<uint32_t> id = containerSearch().next();
    return Value(static_cast<double>(id.value_or(0)));
}

}  // namespace

// Names under "SceneObject" are called on an object, while those under the empty namespace are
// plain functions.
void registerSceneBuiltins(Interp& in) {
    in.defineNative("SceneObject", "getPosition", mGetPosition, 0, 0, "obj.getPosition()");
    in.defineNative("SceneObject", "getTransform", mGetTransform, 0, 0, "obj.getTransform()");
    in.defineNative("SceneObject", "setTransform", mSetTransform, 1, 1, "obj.setTransform(\"x y z ax ay az angle\")");
    in.defineNative("SceneObject", "getScale", mGetScale, 0, 0, "obj.getScale()");
    in.defineNative("SceneObject", "setScale", mSetScale, 1, 1, "obj.setScale(\"x y z\")");
    in.defineNative("SceneObject", "getWorldBox", mGetWorldBox, 0, 0, "obj.getWorldBox()");
    in.defineNative("SceneObject", "getWorldBoxCenter", mGetWorldBoxCenter, 0, 0, "obj.getWorldBoxCenter()");
    // A maximum of -1 sets no upper limit, which leaves room for any number of exempt objects
    // after the mask.
    in.defineNative("", "containerRaycast", fnContainerRaycast, 3, -1,
                    "containerRaycast(start, end, mask, exempt...)");
    in.defineNative("", "initContainerBoxSearch", fnInitBoxSearch, 3, 3, "initContainerBoxSearch(center, size, mask)");
    in.defineNative("", "initContainerRadiusSearch", fnInitRadiusSearch, 3, 3,
                    "initContainerRadiusSearch(center, radius, mask)");
    in.defineNative("", "containerSearchNext", fnContainerSearchNext, 0, 0, "containerSearchNext()");
}

}  // namespace grix::sim
