/*
 * Checks the HUD markers that show where dirt is left on a washable that is nearly clean. The
 * fixture builds a level with one square lying flat, a camera and four markers, and hands the
 * level over through the game session. Each test then rewrites the dirt mask so that only chosen
 * square holes stay dirty, lets frames pass so the new count takes effect, asks for a recount and
 * compares the marked points and the shown dots or arrows with the holes. The frames matter: the
 * percentage behind the markers lags the mask, and shown markers change only when a frame runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameSession.h"
#include "game/gameplay/TestLevelHandler.h"
#include "game/washing/DirtPatchMarkers.h"
#include "game/washing/LevelInPlay.h"
#include "tests/game/washing/WashableRig.h"

namespace washing_test {

// The game classes under test.
using namespace game;
namespace {

// Stands in for the gameplay handler: the markers get no direct reference to the level, so the
// objective has to be found through the LevelInPlay service.
class PlayedDirtLevel : public engine::Component, public LevelInPlay {
    KORVANE_COMPONENT(PlayedDirtLevel)

  public:
    static void describe(engine::ComponentTypeBuilder<PlayedDirtLevel>&) {}
    // Owner and result come from the same reference, so with no level both are null.
    Paint3D_OurMainObjective* PlayedObjective(engine::Component*& owner) const override {
        owner = level.get();
        return level ? &level->m_GameObjective : nullptr;
    }
    engine::Ref<TestLevelHandler> level;
};

constexpr float kSide = 4.0f;  // the washable: a 4 m square, lying flat at kPlace
const engine::Vec3 kPlace{10.0f, 0.0f, 5.0f};

// A square hole in the dirt mask, in texels of the 256 x 256 mask.
struct Hole {
    int x0, y0, size;
    // Its middle on the washable: the plane's u runs along +x, v along +z.
    engine::Vec3 world() const {
        // For the hole at (16, 16) of size 24 the middle is texel 28, so u = v = 28 / 256 = 0.109.
        // That is 0.391 short of the centre, or 1.5625 m on the 4 m side, which puts the point at
        // x = 8.4375, z = 3.4375.
        const float u = (static_cast<float>(x0) + static_cast<float>(size) / 2.0f) / 256.0f;
        const float v = (static_cast<float>(y0) + static_cast<float>(size) / 2.0f) / 256.0f;
        return kPlace + engine::Vec3{(u - 0.5f) * kSide, 0.0f, (v - 0.5f) * kSide};
    }
};

// Corners and sizes are multiples of 8, so each hole fills whole 8 x 8 blocks of the mask. The
// holes lie well apart: the closest two middles are about 2.2 m from each other.
const Hole kHoles[] = {{16, 16, 24}, {160, 40, 16}, {96, 200, 32}};

// A level whose objective is one fully washable square, seen from above by the player's
// camera, and the HUD's markers (four, each with a dot and an arrow).
class DirtPatchMarkersTest : public ::testing::Test {
  protected:
    // Everything is wired before the washable is activated at the end, so its first frames already
    // run with the level, camera and markers in place.
    DirtPatchMarkersTest() {
        auto& levelObject = rt.scene().createObject("TestLevel");
        level = levelObject.addComponent<TestLevelHandler>();
        auto* played = levelObject.addComponent<PlayedDirtLevel>();
        played->level = engine::refTo(level);
        GameSession::of(rt.rt()).provide<LevelInPlay>(*played);

        w = makeFullWashable(rt, "Patio");
        w.object->transform().setPosition(kPlace);
        w.object->addComponent<engine::MeshFilter>()->mesh =
            std::make_shared<engine::Mesh>(engine::MeshPrimitives::plane({kSide, kSide}));
        // At a target of 100 the remaining holes keep the square unfinished yet close: all three
        // cover 1856 of 65536 texels, about 2.8 percent.
        w.washable->TargetWashPercentage = 100.0f;
        level->m_GameObjective.m_WashingObjects.push_back(w.washable);

        auto& cameraObject = rt.scene().createObject("Player Camera");
        camera = cameraObject.addComponent<engine::Camera>();
        camera->setAspect(16.0f / 9.0f);
        cameraObject.transform().setPosition(kPlace + engine::Vec3{0.0f, 8.0f, 0.0f});
        // A quarter turn about +x swings the view from +z to straight down, onto the square 8 m
        // below.
        cameraObject.transform().setRotation(
            glm::angleAxis(glm::radians(90.0f), engine::Vec3{1.0f, 0.0f, 0.0f}));

        auto& hud = rt.scene().createObject("Dirt Patch Markers");
        markers = hud.addComponent<DirtPatchMarkers>();
        markers->playerCamera = engine::refTo(camera);
        // The three lists run in parallel: index i is one marker with its own dot and arrow. There
        // is one marker more than there are holes, so a spare can be seen to stay hidden.
        for (int i = 0; i < 4; ++i) {
            auto& marker = rt.scene().createObject("Marker", &hud.transform());
            markers->markers.push_back(engine::refTo(marker.addComponent<engine::RectTransform>()));
            markers->dots.push_back(rt.scene().createObject("Dot", &marker.transform()).ref());
            markers->arrows.push_back(rt.scene().createObject("Arrow", &marker.transform()).ref());
        }

        w.activate(WashableStatus::NeedsToBeWashed);
        // The first count of the full dirt is taken in these frames; later washing is measured
        // against it, so the mask must not be rewritten before.
        rt.frames(2);
    }

    // Washes everything but the holes, as the spray would.
    void leaveOnly(const std::vector<Hole>& holes) {
        // Every texel is written, not just the clean ones, so a second call replaces the earlier
        // pattern and can bring dirt back.
        engine::Texture& mask = *w.texture->current();
        for (int y = 0; y < mask.height(); ++y) {
            for (int x = 0; x < mask.width(); ++x) {
                bool dirty = false;
                for (const Hole& h : holes)
                    dirty =
                        dirty || (x >= h.x0 && x < h.x0 + h.size && y >= h.y0 && y < h.y0 + h.size);
                mask.texel(x, y)[3] = dirty ? 255 : 0;
            }
        }
        mask.markAllChanged();
        w.texture->markModified();
        // The count needs these frames to reach the washed percentage; a recount made sooner would
        // judge nearness to the target by the old mask. The frame after it lets the markers follow
        // the new points.
        rt.frames(3);
        markers->Recount();
        rt.frames(1);
    }

    // Whether one marked point lies within 0.2 m of `hole`'s middle.
    bool marked(const Hole& hole) const {
        for (const engine::Vec3& p : markers->Points()) {
            // 0.2 m is 12.8 texels, far below the spacing of the holes, so one point cannot match
            // two of them.
            if (glm::distance(p, hole.world()) <= 0.2f)
                return true;
        }
        return false;
    }

    TestRuntime rt;
    TestLevelHandler* level = nullptr;
    FullWashable w;
    engine::Camera* camera = nullptr;
    DirtPatchMarkers* markers = nullptr;
};

TEST_F(DirtPatchMarkersTest, ThreeDirtyIslandsGiveThreeMarkersAtTheirPointsAndWashingOneRemovesIt) {
    ASSERT_TRUE(w.counter->P3d_HasAssigned);
    markers->Recount();
    rt.frames(1);
    EXPECT_TRUE(markers->Points().empty()) << "a fully dirty object is not close to its target";
    EXPECT_EQ(markers->ShownMarkers(), 0);

    leaveOnly({kHoles[0], kHoles[1], kHoles[2]});
    ASSERT_TRUE(DirtPatchMarkers::NearTarget(*w.counter)) << w.counter->WashedPercentage;
    // Together with the check of each hole below, the exact number rules out stray points and two
    // points on one patch.
    ASSERT_EQ(markers->Points().size(), 3u);
    for (const Hole& hole : kHoles)
        EXPECT_TRUE(marked(hole)) << "no marker near " << hole.x0 << ", " << hole.y0;
    EXPECT_EQ(markers->ShownMarkers(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(markers->dots[i]->activeSelf()) << i;  // all three in view
        EXPECT_FALSE(markers->arrows[i]->activeSelf()) << i;
    }
    EXPECT_FALSE(markers->markers[3]->object().activeSelf());

    leaveOnly({kHoles[0], kHoles[2]});
    // Points are matched by place and not by index, so the test does not depend on their order.
    ASSERT_EQ(markers->Points().size(), 2u);
    EXPECT_TRUE(marked(kHoles[0]));
    EXPECT_FALSE(marked(kHoles[1]));
    EXPECT_TRUE(marked(kHoles[2]));
    EXPECT_EQ(markers->ShownMarkers(), 2);
}

TEST_F(DirtPatchMarkersTest, APatchOffScreenIsAnArrowAtTheEdgePointingToIt) {
    // Looking along +z from well to the left of the square: it lies off the view's right.
    camera->transform().setPosition(kPlace + engine::Vec3{-30.0f, 0.5f, -10.0f});
    // The quaternion's first number is w, so this is no rotation: the camera faces +z. The hole
    // lies 29.75 m to the right and 11.4 m ahead, about 69 degrees off the view's axis.
    camera->transform().setRotation(engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
    leaveOnly({kHoles[2]});
    ASSERT_EQ(markers->ShownMarkers(), 1);
    EXPECT_FALSE(markers->dots[0]->activeSelf());
    EXPECT_TRUE(markers->arrows[0]->activeSelf());
    const engine::RectTransform& marker = *markers->markers[0];
    // Anchors have the screen's middle at 0.5, so a marker is at the edge when either axis is 0.5
    // less the margin away from it. The small tolerance absorbs float rounding.
    const bool atEdge = std::abs(marker.anchorMin.x - 0.5f) >= 0.5f - markers->edgeMargin - 1e-4f ||
                        std::abs(marker.anchorMin.y - 0.5f) >= 0.5f - markers->edgeMargin - 1e-4f;
    EXPECT_TRUE(atEdge) << marker.anchorMin.x << ", " << marker.anchorMin.y;
    // It points toward the square: +x of the screen.
    const engine::Vec3 pointing = marker.transform().rotation() * engine::Vec3{1, 0, 0};
    // The turned unit vector has x above 0.7 only within about 45 degrees of the screen's right.
    EXPECT_GT(pointing.x, 0.7f);
}

TEST_F(DirtPatchMarkersTest, NothingIsShownWhilePausedOrWhileTheCameraIsOff) {
    leaveOnly({kHoles[0], kHoles[1]});
    ASSERT_EQ(markers->ShownMarkers(), 2);
    // Frames still run at time scale 0, so hiding must happen in the markers' own update. The same
    // two return afterwards with no call to Recount in between.
    rt->time().setTimeScale(0.0);
    rt.frames(1);
    EXPECT_EQ(markers->ShownMarkers(), 0);
    EXPECT_FALSE(markers->markers[0]->object().activeSelf());
    rt->time().setTimeScale(1.0);
    rt.frames(1);
    EXPECT_EQ(markers->ShownMarkers(), 2);
    camera->setEnabled(false);
    rt.frames(1);
    EXPECT_EQ(markers->ShownMarkers(), 0);
}

}  // namespace
}  // namespace washing_test
