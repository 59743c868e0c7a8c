/*
 * Turns scene entries into world-aligned boxes and answers ray, box and radius queries over them.
 * Two tables keyed by class name supply type bits and unscaled boxes; makeEntry() combines them
 * with a position and scale, and worldBox() applies these on each query. The queries share one
 * path: filter by mask, build the world box, drop it if a coordinate is not finite, then test it.
 * The ray cast keeps a single best hit, while the two searches collect distances and leave the
 * ordering to sortedIds(). Nothing is kept between calls.
 */
#include "engine/scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "ts/value.h"

namespace grix::sim {

namespace {

bool isWordSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Folds ASCII letters only and ignores the locale; other bytes pass through unchanged.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsNoCase(std::string_view a, std::string_view b) {
    // Equal sizes are established first, so b[i] stays in range in the loop below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// Lets the per-axis loops index a Vec3. Axis 0 is x, 1 is y and anything else is z, so callers
// must stay within 0..2.
double& component(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
double component(const Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// False if any component is NaN or infinite. The queries rely on this to keep NaN out of their
// comparisons, where it would make a test silently false.
bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct TypeRow {
    std::string_view name;
    uint32_t bits;
};

using namespace typebits;

// Bits each class adds on top of what its ancestors give. The last three are
// not engine classes the library knows yet, but the bits they would carry
// are fixed by the host's kinds.
constexpr std::array kTypeRows = {
    TypeRow{"GameBase", GameBase},
    TypeRow{"ShapeBase", ShapeBase},
    TypeRow{"StaticShape", StaticShape | Static},
    TypeRow{"Player", Player},
    TypeRow{"Camera", Camera},
    TypeRow{"PathCamera", Camera},
    TypeRow{"Item", Item},
    TypeRow{"Vehicle", Vehicle},
    TypeRow{"MissionMarker", Marker},
    TypeRow{"Marker", Marker},
    TypeRow{"Explosion", Explosion},
    TypeRow{"Debris", Debris},
    TypeRow{"Projectile", Projectile},
    TypeRow{"Trigger", Trigger},
    TypeRow{"Precipitation", Environment},
    TypeRow{"TSStatic", Static | StaticTS | StaticRendered},
    TypeRow{"VehicleBlocker", VehicleBlocker},
    TypeRow{"PhysicalZone", PhysicalZone},
    TypeRow{"fxDTSBrick", Static | Brick | BrickAlways},
    TypeRow{"fxPlane", Static | Terrain},
    TypeRow{"fxSunLight", Environment},
    TypeRow{"fxDayCycle", Environment},
    TypeRow{"Sky", Environment},
    TypeRow{"TerrainBlock", Static | Terrain},
    TypeRow{"WaterBlock", Water},
    TypeRow{"InteriorInstance", Static},
};

// A box that replaces the one an ancestor would give, unlike type bits, which add up along the
// chain.
struct BoxRow {
    std::string_view name;
    BoxShape shape;
};

constexpr std::array kBoxRows = {
    // Feet at the position, like the host's players.
    BoxRow{"Player", {{0.6, 0.6, 1.15}, {0, 0, 1.15}}},
    BoxRow{"Item", {{0.3, 0.3, 0.3}, {0, 0, 0.3}}},
    BoxRow{"Vehicle", {{1.5, 2.5, 1.0}, {0, 0, 1.0}}},
    BoxRow{"Camera", {{0.1, 0.1, 0.1}, {0, 0, 0}}},
    BoxRow{"PathCamera", {{0.1, 0.1, 0.1}, {0, 0, 0}}},
    BoxRow{"Projectile", {{0.1, 0.1, 0.1}, {0, 0, 0}}},
    BoxRow{"Debris", {{0.1, 0.1, 0.1}, {0, 0, 0}}},
    // A 1x1 plate-stack brick, centred on its position.
    BoxRow{"fxDTSBrick", {{0.5, 0.5, 0.3}, {0, 0, 0}}},
    // The ground plane: wide and without thickness.
    BoxRow{"fxPlane", {{5000, 5000, 0}, {0, 0, 0}}},
    // Sky and light objects have no volume; they stay findable as a point.
    BoxRow{"Sky", {{0, 0, 0}, {0, 0, 0}}},
    BoxRow{"fxSunLight", {{0, 0, 0}, {0, 0, 0}}},
    BoxRow{"fxDayCycle", {{0, 0, 0}, {0, 0, 0}}},
};

// These are half extents, so the box measures 1 unit along each side.
constexpr BoxShape kDefaultBox{{0.5, 0.5, 0.5}, {0, 0, 0}};

// Returns a pointer into the constant table, valid for the whole run, or null when the class has
// no row of its own.
const BoxShape* boxRowFor(std::string_view className) {
    for (const auto& row : kBoxRows)
        if (equalsNoCase(row.name, className)) return &row.shape;
    return nullptr;
}

bool isExempt(std::span<const uint32_t> exempt, uint32_t id) {
    return std::find(exempt.begin(), exempt.end(), id) != exempt.end();
}

// One shared bit is enough. A mask of 0 selects nothing, and an entry whose typeMask is 0 is not
// found even with every mask bit set.
bool selected(const SceneEntry& e, uint32_t mask) { return (e.typeMask & mask) != 0; }

struct Ranked {
    double dist;
    uint32_t id;
};

// Sorts the caller's vector in place, then strips the distances. Equal distances fall back to the
// id, so for distinct ids the result does not depend on the order of the entries. The distances
// must not be NaN, or the comparison would no longer be a valid ordering for std::sort.
std::vector<uint32_t> sortedIds(std::vector<Ranked>& found) {
    std::sort(found.begin(), found.end(), [](const Ranked& a, const Ranked& b) {
        if (a.dist != b.dist) return a.dist < b.dist;
        return a.id < b.id;
    });
    std::vector<uint32_t> ids;
    ids.reserve(found.size());
    for (const auto& r : found) ids.push_back(r.id);
    return ids;
}

}  // namespace

Vec3 parseVec3(std::string_view text) {
    // Starts at zero, which is what the components keep when the text runs out: "1 2" gives (1, 2,
    // 0).
    Vec3 v;
    size_t i = 0;
    for (int axis = 0; axis < 3; ++axis) {
        while (i < text.size() && isWordSpace(text[i])) ++i;
        if (i >= text.size()) break;
        size_t start = i;
        while (i < text.size() && !isWordSpace(text[i])) ++i;
        component(v, axis) = ts::parseNumber(text.substr(start, i - start));
    }
    return v;
}

std::string formatVec3(const Vec3& v) {
    return ts::formatNumber(v.x) + " " + ts::formatNumber(v.y) + " " + ts::formatNumber(v.z);
}

uint32_t ownTypeBits(std::string_view className) {
    for (const auto& row : kTypeRows)
        if (equalsNoCase(row.name, className)) return row.bits;
    return 0;
}

// Player with the ancestors ShapeBase and GameBase gets 16384 + 2048 + 1024 = 19456. Names without
// a row contribute 0.
uint32_t typeMaskFor(std::string_view className, const std::vector<std::string>& ancestors) {
    uint32_t mask = ownTypeBits(className);
    for (const auto& a : ancestors) mask |= ownTypeBits(a);
    return mask;
}

// The cast to unsigned keeps the bit pattern of a negative number.
uint32_t parseMask(std::string_view text) { return static_cast<uint32_t>(ts::toInt32(ts::parseNumber(text))); }

// The ancestors must come nearest first, since the search stops at the first row found.
BoxShape defaultBoxFor(std::string_view className, const std::vector<std::string>& ancestors) {
    if (const BoxShape* s = boxRowFor(className)) return *s;
    for (const auto& a : ancestors)
        if (const BoxShape* s = boxRowFor(a)) return *s;
    return kDefaultBox;
}

SceneEntry makeEntry(uint32_t id, std::string_view className, const std::vector<std::string>& ancestors,
                     const Vec3& pos, const Vec3& scale) {
    BoxShape shape = defaultBoxFor(className, ancestors);
    SceneEntry e;
    e.id = id;
    e.pos = pos;
    e.scale = scale;
    // Extents and offset are stored unscaled; worldBox() applies the scale, so an entry's scale
    // can change later without rebuilding it.
    e.halfExtents = shape.halfExtents;
    e.centerOffset = shape.centerOffset;
    e.typeMask = typeMaskFor(className, ancestors);
    return e;
}

// A Player at z 10 with z scale 2 has its centre at 10 + 1.15 * 2 = 12.3 and a half height of 2.3,
// so it spans 10 to 14.6 and the feet stay at the position. With z scale -1 it spans 7.7 to 10.
Aabb worldBox(const SceneEntry& e) {
    Aabb b;
    for (int a = 0; a < 3; ++a) {
        double s = component(e.scale, a);
        // The offset follows the signed scale so a flipped object's box flips
        // with it; the extents only grow or shrink.
        double c = component(e.pos, a) + component(e.centerOffset, a) * s;
        double h = std::fabs(component(e.halfExtents, a) * s);
        component(b.min, a) = c - h;
        component(b.max, a) = c + h;
    }
    return b;
}

double distanceToBox(const Aabb& box, const Vec3& p) {
    double d[3];
    for (int a = 0; a < 3; ++a) {
        double v = component(p, a);
        double lo = component(box.min, a), hi = component(box.max, a);
        // The gap on this axis, 0 when the point lies between the two faces. Gaps of 3, 4 and 0
        // combine to a distance of 5.
        d[a] = v < lo ? lo - v : v > hi ? v - hi : 0.0;
    }
    return std::hypot(d[0], d[1], d[2]);
}

std::optional<RayHit> raycast(std::span<const SceneEntry> entries, const Vec3& start, const Vec3& end,
                              uint32_t mask, std::span<const uint32_t> exemptIds) {
    // Not normalised, so t runs from 0 at the start to 1 at the end, and t values of different
    // boxes compare directly.
    const Vec3 dir{end.x - start.x, end.y - start.y, end.z - start.z};
    // The direction needs its own check because the difference of two finite numbers can overflow
    // to infinity.
    if (!finite(start) || !finite(end) || !finite(dir)) return std::nullopt;

    std::optional<RayHit> best;
    double bestT = 0;
    for (const auto& e : entries) {
        if (!selected(e, mask) || isExempt(exemptIds, e.id)) continue;
        const Aabb box = worldBox(e);
        if (!finite(box.min) || !finite(box.max)) continue;

        // Slab test: each axis narrows the interval [tEnter, tExit] in which the line is between
        // that axis's two faces. What remains after three axes lies inside the box.
        double tEnter = -std::numeric_limits<double>::infinity();
        double tExit = std::numeric_limits<double>::infinity();
        int enterAxis = -1;
        bool miss = false;
        for (int a = 0; a < 3 && !miss; ++a) {
            double s = component(start, a), d = component(dir, a);
            double lo = component(box.min, a), hi = component(box.max, a);
            // Parallel to this pair of faces, so the axis either rules the box out or leaves the
            // interval alone. Dividing here could give 0/0 for a start on a face.
            if (d == 0) {
                miss = s < lo || s > hi;
                continue;
            }
            // From z 5 to z -5 against faces at 0 and 2, d is -10, t1 is 0.5 and t2 is 0.3. The
            // swap makes 0.3 the entry, through the upper face.
            double t1 = (lo - s) / d, t2 = (hi - s) / d;
            if (t1 > t2) std::swap(t1, t2);
            // Strictly greater: on an edge or corner the earlier axis keeps the hit.
            if (t1 > tEnter) {
                tEnter = t1;
                enterAxis = a;
            }
            tExit = std::min(tExit, t2);
            miss = tEnter > tExit;
        }
        // The box lies wholly behind the start or beyond the end. Touching either end of the
        // segment still counts.
        if (miss || tExit < 0 || tEnter > 1) continue;

        RayHit hit;
        hit.id = e.id;
        double t;
        // enterAxis stays -1 only when the segment has no length.
        if (tEnter < 0 || enterAxis < 0) {
            // The start lies in the box (or on it): the hit is at the start,
            // facing back along the ray.
            t = 0;
            hit.point = start;
            double len = std::hypot(dir.x, dir.y, dir.z);
            hit.normal = len > 0 ? Vec3{-dir.x / len, -dir.y / len, -dir.z / len} : Vec3{0, 0, 1};
        } else {
            t = tEnter;
            double d = component(dir, enterAxis);
            hit.point = {start.x + dir.x * t, start.y + dir.y * t, start.z + dir.z * t};
            // Put the point exactly on the face rather than a rounding away.
            component(hit.point, enterAxis) = d > 0 ? component(box.min, enterAxis) : component(box.max, enterAxis);
            // The other components stay 0, giving a unit normal that points out of the face
            // entered.
            component(hit.normal, enterAxis) = d > 0 ? -1.0 : 1.0;
        }
        // bestT means something only once best is set, hence the order of the tests.
        if (!best || t < bestT || (t == bestT && e.id < best->id)) {
            best = hit;
            bestT = t;
        }
    }
    return best;
}

std::string formatRayHit(const std::optional<RayHit>& hit) {
    if (!hit) return "0";
    return std::to_string(hit->id) + " " + formatVec3(hit->point) + " " + formatVec3(hit->normal);
}

std::vector<uint32_t> boxSearch(std::span<const SceneEntry> entries, const Vec3& center, const Vec3& size,
                                uint32_t mask) {
    std::vector<Ranked> found;
    // Infinite sizes are let through and cover the whole axis; only NaN is refused.
    if (!finite(center) || std::isnan(size.x) || std::isnan(size.y) || std::isnan(size.z)) return {};
    Aabb query;
    for (int a = 0; a < 3; ++a) {
        // The sign of the size is ignored: 4 or -4 around 10 covers 8 to 12.
        double h = std::fabs(component(size, a)) / 2;
        component(query.min, a) = component(center, a) - h;
        component(query.max, a) = component(center, a) + h;
    }
    for (const auto& e : entries) {
        if (!selected(e, mask)) continue;
        const Aabb box = worldBox(e);
        if (!finite(box.min) || !finite(box.max)) continue;
        bool overlap = true;
        for (int a = 0; a < 3 && overlap; ++a)
            overlap = component(box.min, a) <= component(query.max, a) &&
                      component(box.max, a) >= component(query.min, a);
        // Ranked by distance from the query centre to the box, not to the object's position. Boxes
        // that contain the centre all get 0 and are ordered by id.
        if (overlap) found.push_back({distanceToBox(box, center), e.id});
    }
    return sortedIds(found);
}

std::vector<uint32_t> radiusSearch(std::span<const SceneEntry> entries, const Vec3& center, double radius,
                                   uint32_t mask) {
    std::vector<Ranked> found;
    if (!finite(center) || std::isnan(radius)) return {};
    for (const auto& e : entries) {
        if (!selected(e, mask)) continue;
        const Aabb box = worldBox(e);
        if (!finite(box.min) || !finite(box.max)) continue;
        double dist = distanceToBox(box, center);
        // A radius of 0 still finds boxes that contain or touch the centre, a negative one finds
        // nothing, and an infinite one takes every selected entry with a finite box.
        if (dist <= radius) found.push_back({dist, e.id});
    }
    return sortedIds(found);
}

}  // namespace grix::sim
