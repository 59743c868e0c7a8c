// Geometry of the simulated scene: vectors, the host's type bits per class,
// default boxes, and the container queries (ray cast, box and radius search).
// Pure functions over a list of entries; the object system owns the objects.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace grix::sim {

struct Vec3 {
    double x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
};

// Up to three whitespace-separated words, each read as its longest numeric
// prefix; missing components are 0 and words past the third are ignored.
Vec3 parseVec3(std::string_view text);
std::string formatVec3(const Vec3& v);

// The host's type bits, one per kind of object.
namespace typebits {
inline constexpr uint32_t Static = 1u << 0;
inline constexpr uint32_t Environment = 1u << 1;
inline constexpr uint32_t Terrain = 1u << 2;
inline constexpr uint32_t Water = 1u << 4;
inline constexpr uint32_t Trigger = 1u << 5;
inline constexpr uint32_t Marker = 1u << 6;
inline constexpr uint32_t GameBase = 1u << 10;
inline constexpr uint32_t ShapeBase = 1u << 11;
inline constexpr uint32_t Camera = 1u << 12;
inline constexpr uint32_t StaticShape = 1u << 13;
inline constexpr uint32_t Player = 1u << 14;
inline constexpr uint32_t Item = 1u << 15;
inline constexpr uint32_t Vehicle = 1u << 16;
inline constexpr uint32_t VehicleBlocker = 1u << 17;
inline constexpr uint32_t Projectile = 1u << 18;
inline constexpr uint32_t Explosion = 1u << 19;
inline constexpr uint32_t Corpse = 1u << 20;
inline constexpr uint32_t Debris = 1u << 22;
inline constexpr uint32_t PhysicalZone = 1u << 23;
inline constexpr uint32_t StaticTS = 1u << 24;
inline constexpr uint32_t Brick = 1u << 25;
inline constexpr uint32_t BrickAlways = 1u << 26;
inline constexpr uint32_t StaticRendered = 1u << 27;
inline constexpr uint32_t DamagableItem = 1u << 28;
inline constexpr uint32_t All = 0xFFFFFFFFu;
}  // namespace typebits

// Bits a class adds by itself (case-insensitive name; 0 for unknown classes).
uint32_t ownTypeBits(std::string_view className);

// Union of the own bits of the class and of every ancestor; the order of the
// ancestors does not matter.
uint32_t typeMaskFor(std::string_view className, const std::vector<std::string>& ancestors);

// A mask argument as TS text: its number wrapped to 32 bits, so "-1" and
// "4294967295" both mean every bit.
uint32_t parseMask(std::string_view text);

// Unscaled box of a class: half extents and the offset of the box centre
// from the object's position.
struct BoxShape {
    Vec3 halfExtents;
    Vec3 centerOffset;
};

// The first class in [className, ancestors...] with a row of its own decides;
// a class with no row in its chain gets a 0.5 cube centred on the position.
BoxShape defaultBoxFor(std::string_view className, const std::vector<std::string>& ancestors);

struct SceneEntry {
    uint32_t id = 0;
    Vec3 pos;
    Vec3 scale{1, 1, 1};
    Vec3 halfExtents{0.5, 0.5, 0.5};  // before scaling
    Vec3 centerOffset;                // before scaling
    uint32_t typeMask = 0;
};

// An entry with the class's default box and type mask.
SceneEntry makeEntry(uint32_t id, std::string_view className, const std::vector<std::string>& ancestors,
                     const Vec3& pos, const Vec3& scale = {1, 1, 1});

struct Aabb {
    Vec3 min, max;
};

// World box: offset and half extents scaled component-wise by the scale
// (the absolute value of it, so a mirrored object keeps a proper box).
Aabb worldBox(const SceneEntry& e);

struct RayHit {
    uint32_t id = 0;
    Vec3 point;
    Vec3 normal;
};

// Nearest box crossed by the segment start..end, skipping entries outside the
// mask and the exempt ids. Ties in distance go to the lower id.
std::optional<RayHit> raycast(std::span<const SceneEntry> entries, const Vec3& start, const Vec3& end,
                              uint32_t mask, std::span<const uint32_t> exemptIds = {});

// "0" for no hit, else "id x y z nx ny nz".
std::string formatRayHit(const std::optional<RayHit>& hit);

// Ids of entries whose box overlaps the box of full extents `size` centred at
// `center` (touching counts), nearest first.
std::vector<uint32_t> boxSearch(std::span<const SceneEntry> entries, const Vec3& center, const Vec3& size,
                                uint32_t mask);

// Ids of entries whose box comes within `radius` of `center`, nearest first.
std::vector<uint32_t> radiusSearch(std::span<const SceneEntry> entries, const Vec3& center, double radius,
                                   uint32_t mask);

// Distance from a point to the closest point of a box (0 inside).
double distanceToBox(const Aabb& box, const Vec3& p);

}  // namespace grix::sim
