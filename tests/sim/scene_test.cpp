/*
 * Checks the scene queries on plain lists of entries, with no engine started. Text is parsed into
 * vectors and masks, class names with their ancestors give type masks and default boxes, and rays,
 * box searches and radius searches then run over those boxes. cube() builds most entries by hand,
 * while makeEntry() is used where the class or the scale matters. The numbers are chosen so that
 * results lie exactly on a face, an edge or a tie, since these are the cases that a change in a
 * comparison would alter.
 */
#include "engine/scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace grix::sim;
namespace tb = grix::sim::typebits;

namespace {

// Each chain lists the ancestors from the nearest up to the root and leaves out the class itself.
// So Player is tested with kShapeBaseChain, and kAIPlayerChain begins with Player.
const std::vector<std::string> kSceneChain = {"SceneObject", "NetObject", "SimObject"};
const std::vector<std::string> kGameBaseChain = {"GameBase", "SceneObject", "NetObject", "SimObject"};
const std::vector<std::string> kShapeBaseChain = {"ShapeBase", "GameBase", "SceneObject", "NetObject", "SimObject"};
const std::vector<std::string> kAIPlayerChain = {"Player",     "ShapeBase", "GameBase",
                                                 "SceneObject", "NetObject", "SimObject"};

// A cube of half extent `h` centred on `pos`.
SceneEntry cube(uint32_t id, Vec3 pos, double h = 0.5, uint32_t mask = tb::StaticShape) {
    // Filled in directly instead of through makeEntry(), so the query tests do not depend on the
    // default box of some class.
    SceneEntry e;
    e.id = id;
    e.pos = pos;
    e.halfExtents = {h, h, h};
    e.typeMask = mask;
    return e;
}

// DOUBLE_EQ allows a few units of rounding, which sums like 10 - 0.6 need, and takes -0 and 0 as
// equal. NaN equals nothing and would fail.
void expectVec(const Vec3& got, const Vec3& want) {
    EXPECT_DOUBLE_EQ(got.x, want.x);
    EXPECT_DOUBLE_EQ(got.y, want.y);
    EXPECT_DOUBLE_EQ(got.z, want.z);
}

}  // namespace

// Each word gives the number it starts with, and 0 if there is none: "3x" is 3 and "abc" is 0.
// Only white space separates words, so "1,2,3" is a single word worth 1 and the other two parts
// stay 0. Hex is not read: "0x10" stops after its first 0. Words after the third are ignored.
TEST(SceneVector, ParseTable) {
    struct Case {
        const char* text;
        Vec3 want;
    };
    const Case cases[] = {
        {"1 2 3", {1, 2, 3}},
        {"1 2", {1, 2, 0}},
        {"", {0, 0, 0}},
        {"   ", {0, 0, 0}},
        {"1 2 3 4 5", {1, 2, 3}},
        {"  1\t2\n3  ", {1, 2, 3}},
        {"1   2    3", {1, 2, 3}},
        {"1.5e2 -.5 abc", {150, -0.5, 0}},
        {"3x 4y 5z", {3, 4, 5}},
        {"1,2,3", {1, 0, 0}},
        {"+7 1e 2.", {7, 1, 2}},
        {"0x10 -0 5", {0, 0, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        expectVec(parseVec3(c.text), c.want);
    }
}

// Formatting keeps six significant digits, so 1/3 does not survive a round trip; the values in the
// last check are short enough to come back exactly. Negative zero prints as "0".
TEST(SceneVector, FormatAndRoundTrip) {
    EXPECT_EQ(formatVec3({1, 2, 3}), "1 2 3");
    EXPECT_EQ(formatVec3({0.5, -1.25, 0}), "0.5 -1.25 0");
    EXPECT_EQ(formatVec3({1e10, -0.0, 1.0 / 3}), "1e+10 0 0.333333");
    expectVec(parseVec3(formatVec3({-4.5, 100, 0.25})), {-4.5, 100, 0.25});
}

// The mask joins the bits of the class with those of its ancestors. AIPlayer gets its Player bit
// only through the chain, and a class without known names in either place gets 0.
TEST(SceneTypes, MasksAlongTheClassTree) {
    struct Case {
        const char* cls;
        std::vector<std::string> chain;
        uint32_t want;
    };
    const Case cases[] = {
        {"Player", kShapeBaseChain, tb::Player | tb::ShapeBase | tb::GameBase},
        {"AIPlayer", kAIPlayerChain, tb::Player | tb::ShapeBase | tb::GameBase},
        {"StaticShape", kShapeBaseChain, tb::StaticShape | tb::Static | tb::ShapeBase | tb::GameBase},
        {"fxDTSBrick", kSceneChain, tb::Brick | tb::BrickAlways | tb::Static},
        {"Item", kShapeBaseChain, tb::Item | tb::ShapeBase | tb::GameBase},
        {"Trigger", kGameBaseChain, tb::Trigger | tb::GameBase},
        {"TSStatic", kSceneChain, tb::Static | tb::StaticTS | tb::StaticRendered},
        {"SimObject", {}, 0},
        {"ScriptObject", {"SimObject"}, 0},
        {"NoSuchClass", {}, 0},
        // Names match in any case, the class's own as well as its ancestors'.
        {"aiPLAYER", {"player", "SHAPEBASE", "gamebase"}, tb::Player | tb::ShapeBase | tb::GameBase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        EXPECT_EQ(typeMaskFor(c.cls, c.chain), c.want);
    }
    // The values are the host's, as the library names them.
    EXPECT_EQ(typeMaskFor("Player", kShapeBaseChain), 16384u + 2048u + 1024u);
    // Plain numbers, because the table above states its masks with the named constants and so
    // cannot pin their values.
    EXPECT_EQ(typeMaskFor("fxDTSBrick", kSceneChain), 1u + 33554432u + 67108864u);
}

// "-1" wraps to all 32 bits set, the same as 4294967295. 81920 is 16384 + 65536, two kinds in one
// mask. Text that is no number gives 0, a mask that finds nothing.
TEST(SceneTypes, MaskText) {
    EXPECT_EQ(parseMask("-1"), tb::All);
    EXPECT_EQ(parseMask("4294967295"), tb::All);
    EXPECT_EQ(parseMask("16384"), tb::Player);
    EXPECT_EQ(parseMask("81920"), tb::Player | tb::Vehicle);
    EXPECT_EQ(parseMask("0"), 0u);
    EXPECT_EQ(parseMask("junk"), 0u);
}

TEST(SceneBoxes, DefaultsAndScale) {
    // Player boxes stand on the position; AIPlayer finds its box through Player.
    for (const char* cls : {"Player", "AIPlayer"}) {
        SCOPED_TRACE(cls);
        // The player box is 1.2 wide and 2.3 high with its bottom at the position: z runs from 30
        // to 32.3, and x from 10 - 0.6 to 10 + 0.6.
        Aabb b = worldBox(makeEntry(1, cls, kAIPlayerChain, {10, 20, 30}));
        expectVec(b.min, {9.4, 19.4, 30});
        expectVec(b.max, {10.6, 20.6, 32.3});
    }
    Aabb brick = worldBox(makeEntry(2, "fxDTSBrick", kSceneChain, {0, 0, 1}));
    expectVec(brick.min, {-0.5, -0.5, 0.7});
    expectVec(brick.max, {0.5, 0.5, 1.3});
    Aabb other = worldBox(makeEntry(3, "StaticShape", kShapeBaseChain, {1, 1, 1}));
    expectVec(other.min, {0.5, 0.5, 0.5});
    expectVec(other.max, {1.5, 1.5, 1.5});

    // Scale stretches the extents and moves the offset centre.
    Aabb tall = worldBox(makeEntry(4, "Player", kShapeBaseChain, {0, 0, 0}, {1, 3, 2}));
    // The half width 0.6 times 3 is 1.8, and the height 2.3 times 2 is 4.6. The bottom stays at 0
    // only because the centre's offset is scaled along with the extents.
    expectVec(tall.min, {-0.6, -1.8, 0});
    expectVec(tall.max, {0.6, 1.8, 4.6});
    Aabb flipped = worldBox(makeEntry(5, "Player", kShapeBaseChain, {0, 0, 0}, {1, 1, -1}));
    // A negative scale turns the offset downwards, but min must stay below max, so the box hangs
    // from 0 to -2.3.
    expectVec(flipped.min, {-0.6, -0.6, -2.3});
    expectVec(flipped.max, {0.6, 0.6, 0});

    // The scaled box is the one the queries use.
    std::vector<SceneEntry> scene = {makeEntry(6, "fxDTSBrick", kSceneChain, {0, 0, 0}, {4, 1, 1})};
    auto hit = raycast(scene, {10, 0, 0}, {0, 0, 0}, tb::All);
    ASSERT_TRUE(hit);
    expectVec(hit->point, {2, 0, 0});
    // Scaled by 4, the brick reaches x = 2, exactly 1 from the centre of the search. A distance
    // equal to the radius counts; 0.9 is too short.
    EXPECT_EQ(radiusSearch(scene, {3, 0, 0}, 1.0, tb::All), std::vector<uint32_t>{6});
    EXPECT_TRUE(radiusSearch(scene, {3, 0, 0}, 0.9, tb::All).empty());
}

TEST(SceneRaycast, EachAxisHitsTheFacingSide) {
    std::vector<SceneEntry> scene = {cube(7, {0, 0, 0})};
    struct Case {
        Vec3 start, end, point, normal;
    };
    const Case cases[] = {
        {{-5, 0.1, 0.2}, {5, 0.1, 0.2}, {-0.5, 0.1, 0.2}, {-1, 0, 0}},
        {{5, 0.1, 0.2}, {-5, 0.1, 0.2}, {0.5, 0.1, 0.2}, {1, 0, 0}},
        {{0.1, -5, 0.2}, {0.1, 5, 0.2}, {0.1, -0.5, 0.2}, {0, -1, 0}},
        {{0.1, 5, 0.2}, {0.1, -5, 0.2}, {0.1, 0.5, 0.2}, {0, 1, 0}},
        {{0.1, 0.2, -5}, {0.1, 0.2, 5}, {0.1, 0.2, -0.5}, {0, 0, -1}},
        {{0.1, 0.2, 5}, {0.1, 0.2, -5}, {0.1, 0.2, 0.5}, {0, 0, 1}},
        // Slanted: enters through the top although it moves sideways too.
        {{-1, 0, 2.5}, {1, 0, -1.5}, {0, 0, 0.5}, {0, 0, 1}},
        // Exactly through an edge: the x face takes it over the y face.
        {{-5, -5, 0}, {5, 5, 0}, {-0.5, -0.5, 0}, {-1, 0, 0}},
    };
    // The ray is in the box once it is within the bounds of all axes, so the last axis entered
    // names the side. The slanted ray is within x a quarter of the way along and within z at half
    // way, at (0, 0, 0.5), hence the normal up.
    for (const auto& c : cases) {
        SCOPED_TRACE(formatVec3(c.start) + " -> " + formatVec3(c.end));
        auto hit = raycast(scene, c.start, c.end, tb::All);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->id, 7u);
        expectVec(hit->point, c.point);
        expectVec(hit->normal, c.normal);
    }
    // The text form is the id, the point and the normal, all separated by spaces.
    EXPECT_EQ(formatRayHit(raycast(scene, {-5, 0, 0.25}, {5, 0, 0.25}, tb::All)), "7 -0.5 0 0.25 -1 0 0");
}

TEST(SceneRaycast, NearestWinsAndTiesGoToLowerId) {
    std::vector<SceneEntry> scene = {cube(2, {6, 0, 0}), cube(1, {3, 0, 0})};
    // Nearness is measured from the start of the ray: turning the same segment round gives the
    // other box.
    EXPECT_EQ(raycast(scene, {0, 0, 0}, {10, 0, 0}, tb::All)->id, 1u);
    EXPECT_EQ(raycast(scene, {10, 0, 0}, {0, 0, 0}, tb::All)->id, 2u);

    // Same box twice: the lower id, whatever the order.
    std::vector<SceneEntry> twins = {cube(9, {3, 0, 0}), cube(4, {3, 0, 0}), cube(6, {3, 0, 0})};
    // The lowest id stands in the middle of the list, so neither "first found" nor "last found"
    // would pass.
    EXPECT_EQ(raycast(twins, {0, 0, 0}, {10, 0, 0}, tb::All)->id, 4u);
}

TEST(SceneRaycast, ExemptAndMaskFilter) {
    std::vector<SceneEntry> scene = {
        cube(1, {2, 0, 0}, 0.5, tb::Player | tb::ShapeBase),
        cube(2, {4, 0, 0}, 0.5, tb::Brick | tb::Static),
        cube(3, {6, 0, 0}, 0.5, 0),  // no kind: never found
    };
    const Vec3 a{0, 0, 0}, b{10, 0, 0};
    // An array cannot be empty, so this holds an id that no entry has and exempts nothing.
    const uint32_t none[] = {0u};
    const uint32_t one[] = {1u};
    const uint32_t both[] = {2u, 1u};
    EXPECT_EQ(raycast(scene, a, b, tb::All, none)->id, 1u);
    EXPECT_EQ(raycast(scene, a, b, tb::All, one)->id, 2u);
    // Id 3 is left in the way, but its mask of 0 shares no bit even with All.
    EXPECT_FALSE(raycast(scene, a, b, tb::All, both));
    EXPECT_EQ(formatRayHit(raycast(scene, a, b, tb::All, both)), "0");

    EXPECT_EQ(raycast(scene, a, b, tb::Brick)->id, 2u);
    // One common bit is enough: the brick matches through Static although it is no Vehicle.
    EXPECT_EQ(raycast(scene, a, b, tb::Static | tb::Vehicle)->id, 2u);
    EXPECT_EQ(raycast(scene, a, b, tb::ShapeBase)->id, 1u);
    EXPECT_FALSE(raycast(scene, a, b, tb::Vehicle));
    EXPECT_FALSE(raycast(scene, a, b, 0));
}

TEST(SceneRaycast, SegmentBounds) {
    // The box spans x from 4.5 to 5.5 and y from -0.5 to 0.5. Its faces belong to it, so a ray
    // that ends on one or slides along it hits, while 4.49 and 0.51 miss.
    std::vector<SceneEntry> scene = {cube(5, {5, 0, 0})};
    EXPECT_FALSE(raycast(scene, {0, 0, 0}, {4.49, 0, 0}, tb::All));   // stops short
    EXPECT_FALSE(raycast(scene, {6, 0, 0}, {10, 0, 0}, tb::All));     // box behind
    EXPECT_FALSE(raycast(scene, {0, 0.51, 0}, {10, 0.51, 0}, tb::All));  // passes beside
    auto touching = raycast(scene, {0, 0, 0}, {4.5, 0, 0}, tb::All);  // ends on the face
    ASSERT_TRUE(touching);
    expectVec(touching->point, {4.5, 0, 0});
    auto grazing = raycast(scene, {0, 0.5, 0}, {10, 0.5, 0}, tb::All);  // along the side face
    ASSERT_TRUE(grazing);
    expectVec(grazing->point, {4.5, 0.5, 0});
}

TEST(SceneRaycast, StartInsideABox) {
    std::vector<SceneEntry> scene = {cube(8, {0, 0, 0}, 1.0), cube(3, {0, 0, 5})};
    // The box holding the start is hit at the start, though id 3 is lower.
    auto hit = raycast(scene, {0.2, 0.3, 0}, {0.2, 3.3, 4}, tb::All);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->id, 8u);
    expectVec(hit->point, {0.2, 0.3, 0});
    // A start inside has no entry side, so the normal is the reversed direction of the ray: (0, 3,
    // 4) has length 5, which gives (0, -0.6, -0.8).
    expectVec(hit->normal, {0, -0.6, -0.8});

    // Exempting it lets the ray go on to what lies ahead.
    const uint32_t self[] = {8u};
    auto next = raycast(scene, {0, 0, 0}, {0, 0, 10}, tb::All, self);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->id, 3u);
    expectVec(next->point, {0, 0, 4.5});

    // A zero-length ray is a point test.
    auto point = raycast(scene, {0.5, 0, 0}, {0.5, 0, 0}, tb::All);
    ASSERT_TRUE(point);
    // With no length there is no direction to reverse, so the normal falls back to straight up.
    expectVec(point->normal, {0, 0, 1});
    EXPECT_FALSE(raycast(scene, {3, 0, 0}, {3, 0, 0}, tb::All));
}

TEST(SceneSearch, BoxSearchOverlapAndOrder) {
    std::vector<SceneEntry> scene = {
        cube(1, {3, 0, 0}),      // near face at x = 2.5
        cube(2, {0, 0, 0}),      // holds the centre
        cube(3, {0, -2.5, 0}),   // near face at y = -2, distance 2
        cube(4, {-2.5, 0, 0}),   // near face at x = -2, distance 2 (tie with 3)
        cube(5, {3.51, 0, 0}),   // near face at 3.01: just outside
        cube(6, {0, 0, 1}, 0.5, tb::Player),
    };
    // Size is the full width: 6 across reaches x = +-3.
    EXPECT_EQ(boxSearch(scene, {0, 0, 0}, {6, 6, 6}, tb::StaticShape), (std::vector<uint32_t>{2, 3, 4, 1}));
    // Results are sorted by the distance of the nearest point and ties by id: 2 holds the centre
    // (0), 6 is 0.5 away, 3 and 4 are both 2 away, and 1 is 2.5 away.
    EXPECT_EQ(boxSearch(scene, {0, 0, 0}, {6, 6, 6}, tb::All), (std::vector<uint32_t>{2, 6, 3, 4, 1}));
    EXPECT_EQ(boxSearch(scene, {0, 0, 0}, {6, 6, 6}, tb::Player), std::vector<uint32_t>{6});
    // A negative size counts by its width; a flat box still overlaps.
    EXPECT_EQ(boxSearch(scene, {0, 0, 0}, {-6, 6, 6}, tb::StaticShape), (std::vector<uint32_t>{2, 3, 4, 1}));
    // A box of size 0 is a point test. Box 1 holds x = 3, while box 5 begins only at 3.01.
    EXPECT_EQ(boxSearch(scene, {3, 0, 0}, {0, 0, 0}, tb::All), std::vector<uint32_t>{1});
    EXPECT_TRUE(boxSearch(scene, {0, 0, 0}, {6, 6, 6}, 0).empty());
}

TEST(SceneSearch, RadiusUsesTheClosestPoint) {
    std::vector<SceneEntry> scene = {
        cube(1, {0, 0, 0}, 0.5),
        cube(2, {8, 0, 0}, 6.0),  // centre far away, surface 2 from the origin
        cube(3, {0, 3, 0}, 0.5),  // surface 2.5 away
        cube(4, {0, 0, 3}, 0.5, tb::Vehicle),
        cube(5, {0, 0, -3.6}, 0.5),  // surface 3.1 away
    };
    // Box 2 has its centre 8 away but its half extent is 6, so its surface is 2 away and it comes
    // before box 3 at 2.5.
    EXPECT_EQ(radiusSearch(scene, {0, 0, 0}, 3, tb::StaticShape), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(radiusSearch(scene, {0, 0, 0}, 3, tb::All), (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(radiusSearch(scene, {0, 0, 0}, 2.5, tb::StaticShape), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(radiusSearch(scene, {0, 0, 0}, 2.49, tb::StaticShape), (std::vector<uint32_t>{1, 2}));
    // From outside every box: corner distance, not centre distance.
    EXPECT_EQ(radiusSearch(scene, {-3.5, -4.5, 0}, 5, tb::StaticShape), std::vector<uint32_t>{1});
    // The nearest corner is (-0.5, -0.5), off by 3 and 4, so the distance is exactly 5 and a
    // radius of 4.99 misses it.
    EXPECT_TRUE(radiusSearch(scene, {-3.5, -4.5, 0}, 4.99, tb::StaticShape).empty());
    // Must be refused as it stands: squared for a comparison, -1 would act like a radius of 1 and
    // find box 1.
    EXPECT_TRUE(radiusSearch(scene, {0, 0, 0}, -1, tb::All).empty());
    EXPECT_TRUE(radiusSearch(scene, {0, 0, 0}, 100, 0).empty());
}

TEST(SceneSearch, NonFiniteInputsFindNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    SceneEntry far = cube(2, {inf, 0, 0});
    // An infinite scale makes the width infinite, and zero times infinity is NaN, so this box
    // cannot be compared in the usual way.
    SceneEntry zeroTimesInf = makeEntry(3, "Sky", kSceneChain, {0, 0, 0}, {inf, 1, 1});
    std::vector<SceneEntry> scene = {cube(1, {0, 0, 0}), far, zeroTimesInf};

    EXPECT_FALSE(raycast(scene, {-5, 0, 0}, {inf, 0, 0}, tb::All));
    EXPECT_FALSE(raycast(scene, {nan, 0, 0}, {5, 0, 0}, tb::All));
    // Both ends are finite, but their difference of 2e308 is beyond the largest double and becomes
    // infinite.
    EXPECT_FALSE(raycast(scene, {-1e308, 0, 0}, {1e308, 0, 0}, tb::All));
    // The broken entries in the list must not keep the ordinary one from being found.
    EXPECT_EQ(raycast(scene, {-5, 0, 0}, {5, 0, 0}, tb::All)->id, 1u);
    // An infinite radius is allowed and reaches each finite box, but still not the entries whose
    // own box is not finite. A NaN radius or centre finds nothing. The box search below follows
    // the same rule for its size.
    EXPECT_EQ(radiusSearch(scene, {0, 0, 0}, inf, tb::All), std::vector<uint32_t>{1});
    EXPECT_TRUE(radiusSearch(scene, {0, 0, 0}, nan, tb::All).empty());
    EXPECT_TRUE(radiusSearch(scene, {nan, 0, 0}, 5, tb::All).empty());
    EXPECT_EQ(boxSearch(scene, {0, 0, 0}, {inf, inf, inf}, tb::All), std::vector<uint32_t>{1});
    EXPECT_TRUE(boxSearch(scene, {0, 0, 0}, {nan, 1, 1}, tb::All).empty());
}
