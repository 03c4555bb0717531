// The dirt count a paint takes in its own pass (paintAt with a Reach) against dirtUnder asked
// just before the same paint: over strokes on masks of mixed dirt, every count must be the
// same, for every brush, pressure, threshold and layout the game can meet.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "SpherePainterFixture.h"

namespace paint::test {
namespace {

using engine::Vec2;
using engine::Vec3;

struct ReachCase {
    std::string name;
    bool tiled;  // a quad repeating its texture twice each way (every texel shows four times)
    int maskSide;
    float radius;
    float hardness;
    int minimumAlpha;
    bool restore;
    bool twoMasks;  // a second live mask on the object, which dirtUnder leaves out
};

TEST(SpherePainterReach, CountsInThePaintsOwnPassWhatDirtUnderFindsJustBeforeIt) {
    const std::vector<ReachCase> cases{
        {"game brush on a box", false, 256, 0.16f, 0.7f, 64, false, false},
        {"small brush on a box, low threshold", false, 256, 0.04f, 0.5f, 1, false, false},
        {"hard brush putting dirt back", false, 128, 0.16f, 1.0f, 200, true, false},
        {"soft brush, every texel dirty", false, 97, 0.1f, 0.0f, 0, false, false},
        {"threshold above any alpha", false, 64, 0.2f, 0.7f, 300, false, false},
        {"two masks on one box", false, 128, 0.16f, 0.7f, 64, false, true},
        {"tiled texture", true, 64, 0.16f, 0.7f, 64, false, false},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        PainterScene scene;
        engine::SceneObject* object = nullptr;
        std::vector<PaintTexture*> masks;
        if (c.tiled) {
            object = &scene.washable("Wall");
            object->addComponent<engine::MeshFilter>()->mesh = quadMesh(Vec2{0.0f}, Vec2{2.0f});
            masks.push_back(object->addComponent<PaintTexture>());
        } else {
            Washable box = scene.box("Box", c.maskSide);
            object = box.object;
            masks.push_back(box.mask);
            if (c.twoMasks)
                masks.push_back(object->addComponent<PaintTexture>());
        }
        std::mt19937 random(static_cast<unsigned>(c.maskSide));
        for (PaintTexture* mask : masks) {
            if (!mask->current()) {
                mask->width = c.maskSide;
                mask->height = c.maskSide;
                mask->activate();
            }
            // Mixed dirt: every alpha, so the threshold splits the texels under the brush.
            std::vector<std::uint8_t>& rgba = mask->current()->data();
            for (std::size_t i = 3; i < rgba.size(); i += 4)
                rgba[i] = static_cast<std::uint8_t>(random() % 256);
        }
        SpherePainter& painter = scene.painter(c.radius, 1.0f, c.hardness);
        painter.mode = c.restore ? PaintMode::Restore : PaintMode::Erase;

        std::uniform_real_distribution<float> unit(-0.7f, 0.7f);
        std::uniform_real_distribution<float> pressure(0.0f, 1.0f);
        int reachedInAll = 0;
        int dirtyInAll = 0;
        for (int k = 0; k < 40; ++k) {
            // Over the box's front face and its edges, or across the quad; one paint in ten
            // with no pressure at all.
            const Vec3 local = c.tiled ? Vec3{unit(random), unit(random), 0.0f}
                                       : Vec3{unit(random), unit(random), 0.5f};
            const Vec3 world = object->transform().transformPoint(local);
            painter.opacity = k % 10 == 9 ? 0.0f : pressure(random);
            SCOPED_TRACE("paint " + std::to_string(k));
            const SpherePainter::Reach expected = painter.dirtUnder(*object, world, c.minimumAlpha);
            std::vector<std::vector<std::uint8_t>> plain;
            for (PaintTexture* mask : masks)
                plain.push_back(mask->current()->data());

            SpherePainter::Reach reach{3, 1};  // added to, never replaced
            const int changed = painter.paintAt(*object, world, reach, c.minimumAlpha);
            ASSERT_EQ(reach.reached - 3, expected.reached);
            ASSERT_EQ(reach.dirty - 1, expected.dirty);
            reachedInAll += expected.reached;
            dirtyInAll += expected.dirty;

            // The paint itself is the plain paintAt's: the same texels, the same count.
            std::vector<std::vector<std::uint8_t>> counted;
            for (PaintTexture* mask : masks) {
                counted.push_back(mask->current()->data());
                mask->current()->data() = plain[counted.size() - 1];
            }
            ASSERT_EQ(painter.paintAt(*object, world), changed);
            for (std::size_t m = 0; m < masks.size(); ++m)
                ASSERT_EQ(masks[m]->current()->data(), counted[m]) << "mask " << m;
        }
        EXPECT_GT(reachedInAll, 400);  // the paints did reach the surface
        if (c.minimumAlpha > 0 && c.minimumAlpha <= 255) {
            EXPECT_GT(dirtyInAll, 0);
            EXPECT_LT(dirtyInAll, reachedInAll);
        }
    }
}

}  // namespace
}  // namespace paint::test

namespace paint::test {
namespace {

// The eight-lane path against the four-lane one (on a CPU without AVX2 both are the four-lane
// one): two copies of the same box painted by the same strokes must hold the same texels, with
// the same counts, regions and dirt reach, after every paint.
TEST(SpherePainterLanes, EightLanesPaintExactlyWhatFourLanesPaint) {
    struct Brush {
        float radius;
        float hardness;
    };
    for (const Brush& brush : {Brush{0.16f, 0.7f}, Brush{0.04f, 0.5f}, Brush{0.3f, 0.0f}}) {
        SCOPED_TRACE("radius " + std::to_string(brush.radius));
        PainterScene scene;
        Washable wide = scene.box("Wide", 256);
        Washable four = scene.box("Four", 256);
        // Both in the same place, so both painters measure from the very same centre.
        std::mt19937 random(11);
        std::vector<std::uint8_t>& a = wide.texture().data();
        for (std::size_t i = 3; i < a.size(); i += 4)
            a[i] = static_cast<std::uint8_t>(random() % 256);
        four.texture().data() = a;
        SpherePainter& widePainter = scene.painter(brush.radius, 1.0f, brush.hardness);
        SpherePainter& fourPainter = scene.painter(brush.radius, 1.0f, brush.hardness);
        fourPainter.wideLanes = false;
        std::uniform_real_distribution<float> unit(-0.7f, 0.7f);
        std::uniform_real_distribution<float> pressure(0.05f, 1.0f);
        for (int k = 0; k < 60; ++k) {
            SCOPED_TRACE("paint " + std::to_string(k));
            const Vec3 local{unit(random), unit(random), k % 3 == 0 ? 0.5f : unit(random)};
            const float opacity = pressure(random);
            const PaintMode mode = k % 4 == 3 ? PaintMode::Restore : PaintMode::Erase;
            for (SpherePainter* p : {&widePainter, &fourPainter}) {
                p->opacity = opacity;
                p->mode = mode;
            }
            wide.texture().takeChangedRegion();
            four.texture().takeChangedRegion();
            SpherePainter::Reach wideReach;
            SpherePainter::Reach fourReach;
            const int wideChanged = widePainter.paintAt(
                *wide.object, wide.object->transform().transformPoint(local), wideReach, 100);
            const int fourChanged = fourPainter.paintAt(
                *four.object, four.object->transform().transformPoint(local), fourReach, 100);
            ASSERT_EQ(wideChanged, fourChanged);
            ASSERT_EQ(wideReach.reached, fourReach.reached);
            ASSERT_EQ(wideReach.dirty, fourReach.dirty);
            ASSERT_EQ(wide.texture().changedRegion(), four.texture().changedRegion());
            ASSERT_EQ(wide.texture().data(), four.texture().data());
        }
    }
}

}  // namespace
}  // namespace paint::test
