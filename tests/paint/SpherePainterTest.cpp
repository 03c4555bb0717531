/*
 * Checks the sphere painter from its arithmetic up to whole paints on a scene. Tables pin down how
 * strength falls with distance and how an amount changes an alpha. The paint tests then build a
 * box or quad with a live mask, call paintAt at a world point, and compare the mask's alphas with
 * a reference or worked values. They also watch the returned count of changed texels, the mask's
 * modified flag and the texture's changed region, which are reset first where a test needs to see
 * one paint's effect alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "SpherePainterFixture.h"
#include "paint/TexelSurfaceMapCache.h"

namespace paint::test {
namespace {

using engine::Vec3;

// Strength is full up to hardness times the radius, then falls in a straight line to the rim. With
// radius 2 and hardness 0.5 it is full up to 1.0, and at 1.5 it is (1 - 0.75) / (1 - 0.5) = 0.5.
// At hardness 1 there is no fade, and the rim itself still gets full strength.
TEST(SpherePainterStrength, HardnessKeepsFullStrengthInsideAndFadesMonotonicallyToTheRim) {
    struct Row {
        float hardness;
        float distance;  // of radius 2
        float strength;
    };
    for (const Row& r : std::vector<Row>{
             {1.0f, 0.0f, 1.0f},
             {1.0f, 1.99f, 1.0f},
             {1.0f, 2.0f, 1.0f},
             {1.0f, 2.01f, 0.0f},
             {0.5f, 0.9f, 1.0f},
             {0.5f, 1.0f, 1.0f},
             {0.5f, 1.5f, 0.5f},
             {0.5f, 2.0f, 0.0f},
             {0.0f, 0.0f, 1.0f},
             {0.0f, 1.0f, 0.5f},
             {0.0f, 1.5f, 0.25f},
             {-3.0f, 1.0f, 0.5f},  // below 0 counts as 0
             {7.0f, 2.0f, 1.0f},   // above 1 counts as 1
         }) {
        EXPECT_NEAR(SpherePainter::strengthAt(r.distance, 2.0f, r.hardness), r.strength, 1e-5f)
            << "hardness " << r.hardness << " at " << r.distance;
    }
    for (float hardness : {0.0f, 0.3f, 0.8f, 1.0f}) {
        // Starts above any possible strength, so the first comparison holds and each later one is
        // against the step before.
        float previous = 2.0f;
        // Runs past the radius of 2, so the drop to nothing beyond the rim is covered too.
        for (float d = 0.0f; d <= 2.2f; d += 0.01f) {
            const float s = SpherePainter::strengthAt(d, 2.0f, hardness);
            EXPECT_LE(s, previous) << "hardness " << hardness << " at " << d;
            previous = s;
        }
    }
    // With no radius, distance over radius would be 0 / 0, so even the centre must give a plain 0.
    EXPECT_EQ(SpherePainter::strengthAt(0.0f, 0.0f, 1.0f), 0.0f);
}

// Erase scales the alpha by what the amount leaves over, and Restore moves it toward 255 by that
// share. Halves round up: 3 * 0.5 = 1.5 becomes 2. A NaN amount must leave the alpha as it was.
TEST(SpherePainterStrength, AlphaIsScaledRoundedAndKeptInRange) {
    struct Row {
        std::uint8_t alpha;
        float amount;
        PaintMode mode;
        std::uint8_t expected;
    };
    for (const Row& r : std::vector<Row>{
             {255, 1.0f, PaintMode::Erase, 0},
             {255, 0.5f, PaintMode::Erase, 128},  // 127.5 rounds up
             {200, 0.5f, PaintMode::Erase, 100},
             {3, 0.5f, PaintMode::Erase, 2},
             {0, 1.0f, PaintMode::Erase, 0},
             {200, 1.7f, PaintMode::Erase, 0},     // amounts above 1 count as 1
             {200, -0.5f, PaintMode::Erase, 200},  // below 0 as 0
             {200, std::numeric_limits<float>::quiet_NaN(), PaintMode::Erase, 200},
             {100, 0.5f, PaintMode::Restore, 178},  // 100 + 155 / 2 = 177.5
             {250, 1.0f, PaintMode::Restore, 255},
         }) {
        EXPECT_EQ(SpherePainter::paintedAlpha(r.alpha, r.amount, r.mode), r.expected)
            << int(r.alpha) << " by " << r.amount;
    }
}

// None stands for a point on no face. No case expects it, so a painted texel that maps off the box
// fails the comparison of face sets.
enum Face { None, PosX, NegX, PosY, NegY, PosZ, NegZ };

// Which face of the unit box a local surface point lies on.
Face faceOf(const Vec3& p) {
    // Allows for rounding in the stored points. A point within this distance of two faces is given
    // to the first one tested, in the order x, y, z.
    const float e = 1e-4f;
    if (std::abs(p.x - 0.5f) < e)
        return PosX;
    if (std::abs(p.x + 0.5f) < e)
        return NegX;
    if (std::abs(p.y - 0.5f) < e)
        return PosY;
    if (std::abs(p.y + 0.5f) < e)
        return NegY;
    if (std::abs(p.z - 0.5f) < e)
        return PosZ;
    if (std::abs(p.z + 0.5f) < e)
        return NegZ;
    return None;
}

// The hit is given in local space and the radius in world units, so stretching a box changes how
// much of it the same brush covers.
struct PaintCase {
    const char* name;
    Vec3 position;
    Vec3 euler;
    Vec3 scale;
    Vec3 localHit;  // on the box's surface, in its local space
    float radius, opacity, hardness;
    std::set<Face> faces;  // the faces that must receive paint
};

TEST(SpherePainterPaint, ChangesExactlyTheTexelsInsideTheSphereOnEveryFaceItReaches) {
    // The faces follow from distances in the world. In the turned and stretched case the hit is
    // 0.3 * 2 = 0.6 from the nearest x edge and 0.4 * 1.5 = 0.6 from the nearest z edge, both
    // beyond the radius of 0.2, so +Y alone is painted. The corner hit touches three faces at
    // once.
    const std::vector<PaintCase> cases{
        {"face centre", Vec3{0}, Vec3{0}, Vec3{1}, Vec3{0, 0, 0.5f}, 0.1f, 1, 1, {PosZ}},
        {"soft and partial",
         Vec3{0},
         Vec3{0},
         Vec3{1},
         Vec3{0.1f, 0.2f, 0.5f},
         0.15f,
         0.7f,
         0.3f,
         {PosZ}},
        {"across an edge",
         Vec3{0},
         Vec3{0},
         Vec3{1},
         Vec3{0.5f, 0.1f, 0.5f},
         0.12f,
         1,
         1,
         {PosX, PosZ}},
        {"on a corner",
         Vec3{0},
         Vec3{0},
         Vec3{1},
         Vec3{0.5f, 0.5f, -0.5f},
         0.1f,
         1,
         0.6f,
         {PosX, PosY, NegZ}},
        {"moved, turned and stretched",
         Vec3{3, 1, -2},
         Vec3{10, 30, 0},
         Vec3{2, 0.5f, 1.5f},
         Vec3{0.2f, 0.5f, 0.1f},
         0.2f,
         0.9f,
         0.5f,
         {PosY}},
        {"stretched across an edge",
         Vec3{0},
         Vec3{0},
         Vec3{0.5f, 3, 1},
         Vec3{0.5f, 0, 0.5f},
         0.1f,
         1,
         1,
         {PosX, PosZ}},
    };
    for (const PaintCase& c : cases) {
        SCOPED_TRACE(c.name);
        PainterScene scene;
        Washable box = scene.box("Box", 128);
        box.object->transform().setPosition(c.position);
        box.object->transform().setEulerAngles(c.euler);
        box.object->transform().setLocalScale(c.scale);
        SpherePainter& painter = scene.painter(c.radius, c.opacity, c.hardness);
        // Empties any region marked during setup, so the one read at the end belongs to this paint
        // alone.
        box.texture().takeChangedRegion();
        ASSERT_FALSE(box.mask->isModified());

        // Must come after the transform is set, or the hit would not lie on the box where it now
        // stands.
        const Vec3 hit = box.object->transform().transformPoint(c.localHit);
        const int changed = painter.paintAt(*box.object, hit);
        // Works from the map, the transform and the brush, not from the mask, so it can run after
        // the paint. It assumes a starting alpha of 255, which a fresh box has.
        const auto expected = referencePaint(box, painter, hit);

        int changedTexels = 0;
        // The lower bounds start far above the mask's 128 texels and the upper ones below 0, so
        // the first painted texel sets all four. The upper bounds are exclusive, hence the + 1
        // below.
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
        std::set<Face> painted;
        const auto& points = box.surface->points();
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const ExpectedTexel& e = expected[i];
            const std::uint8_t actual = box.alpha(e.texel);
            if (actual != 255) {
                ++changedTexels;
                painted.insert(faceOf(points[i].point));
                const int x = static_cast<int>(e.texel % 128);
                const int y = static_cast<int>(e.texel / 128);
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x + 1);
                y1 = std::max(y1, y + 1);
            }
            if (std::abs(e.distance - c.radius) < 1e-3f)
                continue;  // on the rim: either answer is right
            if (e.distance > c.radius) {
                ASSERT_EQ(actual, 255) << "texel " << e.texel << " outside the sphere changed";
            } else {
                // A soft brush turns distance into alpha, where a tiny difference can tip the
                // rounding by one step. The hard cases have full opacity, so each texel inside
                // must be exactly 0.
                const int tolerance = c.hardness < 1.0f ? 1 : 0;
                ASSERT_NEAR(actual, e.alpha, tolerance) << "texel " << e.texel;
            }
        }
        // Guards against a pass in which hardly anything was painted.
        EXPECT_GT(changedTexels, 10);
        EXPECT_EQ(changed, changedTexels);
        EXPECT_EQ(painted, c.faces);
        EXPECT_TRUE(box.mask->isModified());
        // The region must be the tight bounds of the changed texels, not merely contain them.
        const auto region = box.texture().changedRegion();
        EXPECT_EQ((std::array<int, 4>{region.x0, region.y0, region.x1, region.y1}),
                  (std::array<int, 4>{x0, y0, x1, y1}));
    }
}

// Each paint works on what the last one left: 200 * 0.5 = 100, then 100 * 0.75 = 75. An opacity
// kept from the first paint would give 50 instead.
TEST(SpherePainterPaint, OpacityIsReadAtEachPaint) {
    PainterScene scene;
    Washable box = scene.box("Box", 64);
    box.texture().fill(10, 20, 30, 200);
    SpherePainter& painter = scene.painter(0.1f, 0.5f);
    const Vec3 hit{0, 0, 0.5f};
    const std::uint32_t centre = box.nearestTexel(hit);

    painter.paintAt(*box.object, hit);
    EXPECT_EQ(box.alpha(centre), 100);
    painter.opacity = 0.25f;  // the game fades the hit out between frames
    painter.paintAt(*box.object, hit);
    EXPECT_EQ(box.alpha(centre), 75);
    // Colour stays as it was: only the mask changes.
    const std::uint8_t* rgba = &box.texture().data()[centre * 4];
    EXPECT_EQ((std::array<int, 3>{rgba[0], rgba[1], rgba[2]}), (std::array<int, 3>{10, 20, 30}));

    // Cleared so that the check below shows a paint with no opacity does not set the flag again.
    box.mask->setModified(false);
    painter.opacity = 0.0f;
    EXPECT_EQ(painter.paintAt(*box.object, hit), 0);
    EXPECT_EQ(box.alpha(centre), 75);
    EXPECT_FALSE(box.mask->isModified());

    painter.opacity = 1.0f;
    painter.mode = PaintMode::Restore;
    painter.paintAt(*box.object, hit);
    EXPECT_EQ(box.alpha(centre), 255);
}

TEST(SpherePainterPaint, PaintOnASpotAlreadyWashedStillMarksTheTexturePainted) {
    PainterScene scene;
    Washable box = scene.box("Box", 64);
    SpherePainter& painter = scene.painter(0.1f);
    const Vec3 hit{0, 0, 0.5f};
    ASSERT_GT(painter.paintAt(*box.object, hit), 0);
    ASSERT_EQ(box.alpha(box.nearestTexel(hit)), 0);
    // Both traces of the first paint are reset, since the flag and the region are expected to part
    // ways on the second.
    box.mask->setModified(false);
    box.texture().takeChangedRegion();

    // The same stroke again changes nothing, but paint was applied: readers are told, and
    // no texel is marked for re-shrinking.
    EXPECT_EQ(painter.paintAt(*box.object, hit), 0);
    EXPECT_TRUE(box.mask->isModified());
    EXPECT_TRUE(box.texture().changedRegion().empty());
}

TEST(SpherePainterPaint, SofterBrushesLeaveMoreDirtTowardTheRim) {
    // Alpha along a line from the centre of the +Z face outwards, for brushes of falling
    // hardness: each profile rises with distance, and a softer brush never cleans more.
    std::vector<std::vector<int>> profiles;
    for (float hardness : {1.0f, 0.75f, 0.5f, 0.25f, 0.0f}) {
        PainterScene scene;
        Washable box = scene.box("Box", 256);
        SpherePainter& painter = scene.painter(0.2f, 1.0f, hardness);
        painter.paintAt(*box.object, Vec3{0, 0, 0.5f});
        std::vector<Vec3> line;
        // The line runs beyond the radius of 0.2, so its last point lies outside the brush and
        // must keep its full 255.
        for (float x = 0.0f; x <= 0.25f; x += 0.01f)
            line.push_back(Vec3{x, 0, 0.5f});
        std::vector<int> profile;
        // Looks up the whole line in one call, which works out the world points once instead of
        // once for each step.
        for (std::uint32_t texel : box.nearestTexels(line))
            profile.push_back(box.alpha(texel));
        for (std::size_t i = 1; i < profile.size(); ++i)
            EXPECT_LE(profile[i - 1], profile[i]) << "hardness " << hardness << " step " << i;
        // The texel nearest the centre lies a little off it, where the softest brush has
        // begun to fade.
        EXPECT_LE(profile.front(), hardness > 0.0f ? 0 : 16) << "hardness " << hardness;
        EXPECT_EQ(profile.back(), 255) << "hardness " << hardness;
        profiles.push_back(profile);
    }
    // Step i is the same spot on an equal box in each profile, so a profile can be compared value
    // by value with that of the next harder brush.
    for (std::size_t h = 1; h < profiles.size(); ++h)
        for (std::size_t i = 0; i < profiles[h].size(); ++i)
            EXPECT_GE(profiles[h][i], profiles[h - 1][i]) << "profile " << h << " step " << i;
    // The hard brush is all or nothing.
    for (int a : profiles.front())
        EXPECT_TRUE(a == 0 || a == 255) << a;
}

// All boxes stand in the same place, so one hit lies on the surface of each. What decides whether
// paint lands is the state of the mask and whether the object has a mesh.
TEST(SpherePainterPaint, PaintsEveryLiveMaskOfTheTargetAndNothingElse) {
    PainterScene scene;
    Washable box = scene.box("Box", 64);
    // A second live mask of another size and shape, so one paint has to work with two different
    // texel layouts.
    auto* second = box.object->addComponent<PaintTexture>();
    second->slotProperty = "_WearTex";
    second->width = 32;
    second->height = 48;
    second->activate();
    auto* idle = box.object->addComponent<PaintTexture>();  // never activated
    idle->slotProperty = "_OtherTex";
    Washable off = scene.box("Off", 64);
    off.mask->setEnabled(false);  // no longer live: keeps its texture but takes no paint
    // Activation is left for first use, and a paint must not count as that use: the mask is still
    // not activated afterwards.
    Washable dormant = scene.box("Dormant", 64, Paintable::ActivationMoment::OnFirstUse);
    engine::SceneObject& bare = scene.rt.scene().createObject("Bare");  // no mesh
    bare.addComponent<PaintTexture>();

    SpherePainter& painter = scene.painter(0.1f);
    const Vec3 hit{0, 0, 0.5f};
    EXPECT_GT(painter.paintAt(*box.object, hit), 0);
    EXPECT_EQ(box.alpha(box.nearestTexel(hit)), 0);
    // Texel indices depend on the mask's size, so the box's own 64 by 64 map would not fit this
    // mask.
    const auto secondMap = TexelSurfaceMap::build(*box.mesh, 32, 48);
    int secondChanged = 0;
    for (const auto& e : secondMap->points())
        secondChanged += second->current()->data()[e.texel * 4 + 3] != 255 ? 1 : 0;
    EXPECT_GT(secondChanged, 5);
    EXPECT_TRUE(second->isModified());
    EXPECT_FALSE(idle->isActivated());

    // Asserted because reading the texture below needs a mask that has one.
    ASSERT_TRUE(off.mask->isActivated());
    const auto before = off.texture().data();
    EXPECT_EQ(painter.paintAt(*off.object, hit), 0);
    EXPECT_EQ(off.texture().data(), before);
    EXPECT_FALSE(off.mask->isModified());

    EXPECT_EQ(painter.paintAt(*dormant.object, hit), 0);
    EXPECT_FALSE(dormant.mask->isActivated());
    EXPECT_EQ(painter.paintAt(bare, hit), 0);
    // Far from the surface, or with no size: nothing.
    box.mask->setModified(false);
    // The point is 2.5 in front of the +Z face, far outside the radius of 0.1.
    EXPECT_EQ(painter.paintAt(*box.object, Vec3{0, 0, 3}), 0);
    painter.radius = 0.0f;
    EXPECT_EQ(painter.paintAt(*box.object, Vec3{0.1f, 0, 0.5f}), 0);
    EXPECT_FALSE(box.mask->isModified());
}

// Two painters painting the same mesh at the same mask size share one cached map, and the cache
// must let go of it once the mesh is gone.
TEST(SpherePainterPaint, MapsAreSharedByPaintersAndGoWithTheirMesh) {
    PainterScene scene;
    Washable box = scene.box("Box", 64);
    SpherePainter& first = scene.painter(0.1f);
    SpherePainter& second = scene.painter(0.1f);
    first.paintAt(*box.object, Vec3{0, 0, 0.5f});
    second.paintAt(*box.object, Vec3{0, 0.2f, 0.5f});
    // Looked up on the runtime, so this is the cache the painters themselves use. The map held by
    // the box was built apart from it and does not show in its size.
    auto* cache = scene.rt->findSystem<TexelSurfaceMapCache>();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->size(), 1u);

    scene.rt->destroy(*box.object);
    box.mesh.reset();  // the last owner besides the destroyed MeshFilter
    // The entry is checked after a frame has run, with both owners of the mesh already gone.
    scene.rt.frames(1);
    EXPECT_EQ(cache->size(), 0u);
}

TEST(SpherePainterPaint, ATexelShownInSeveralPlacesIsPaintedOnce) {
    // A quad that repeats its texture twice each way: each texel appears four times on it.
    PainterScene scene;
    engine::SceneObject& wall = scene.washable("Wall");
    wall.addComponent<engine::MeshFilter>()->mesh = quadMesh(Vec2{0.0f}, Vec2{2.0f});
    auto* mask = wall.addComponent<PaintTexture>();
    mask->width = 8;
    mask->height = 8;
    mask->activate();
    // Big enough to cover every copy of every texel.
    SpherePainter& painter = scene.painter(2.0f, 0.5f);
    // The 64 texels appear in 256 places, yet the return value counts texels, not places.
    EXPECT_EQ(painter.paintAt(wall, Vec3{0.0f}), 64);
    // One paint takes 255 to 127.5, rounded to 128. A texel painted again for a second copy would
    // drop to 64.
    for (int t = 0; t < 64; ++t)
        ASSERT_EQ(mask->current()->data()[static_cast<std::size_t>(t) * 4 + 3], 128) << t;
}

}  // namespace
}  // namespace paint::test
