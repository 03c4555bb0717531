// The shadow map's casters: the map is drawn again exactly when the set of meshes that cast
// changes, and meshes that keep moving stay out of it.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/window/ShadowCasterSet.h"
#include "app/window/SunShadowPlacement.h"

namespace app::window {
namespace {

engine::Mat4 at(float x) {
    return glm::translate(engine::Mat4(1.0f), engine::Vec3{x, 0.0f, 0.0f});
}

const char kA = 'a';
const char kB = 'b';
const char kMesh = 'm';
const char kOtherMesh = 'o';

// One frame's offers; returns whether the map must be drawn again, and which offers cast.
struct Frame {
    bool redraw = false;
    bool aCasts = false;
    bool bCasts = false;
};

Frame frame(ShadowCasterSet& set, const engine::Mat4& a, bool offerB = true,
            const void* meshOfA = &kMesh) {
    Frame f;
    set.begin();
    f.aCasts = set.offer(&kA, meshOfA, a);
    if (offerB)
        f.bCasts = set.offer(&kB, &kMesh, at(5.0f));
    f.redraw = set.end();
    return f;
}

TEST(ShadowCasterSetTest, AStillSceneIsDrawnOnce) {
    ShadowCasterSet set;
    const Frame first = frame(set, at(0.0f));
    EXPECT_TRUE(first.redraw);
    EXPECT_TRUE(first.aCasts) << "a mesh new to the map casts at once";
    EXPECT_TRUE(first.bCasts);
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(frame(set, at(0.0f)).redraw) << "frame " << i;
}

TEST(ShadowCasterSetTest, AMeshThatMovesLeavesAndComesBackOnceSettled) {
    ShadowCasterSet set;
    frame(set, at(0.0f));
    // It moves: out of the map at once (one redraw), and no redraw while it keeps moving.
    Frame moved = frame(set, at(1.0f));
    EXPECT_TRUE(moved.redraw);
    EXPECT_FALSE(moved.aCasts);
    EXPECT_TRUE(moved.bCasts);
    for (int i = 2; i < 50; ++i) {
        const Frame f = frame(set, at(static_cast<float>(i)));
        EXPECT_FALSE(f.redraw) << "frame " << i;
        EXPECT_FALSE(f.aCasts);
    }
    // It stops: back in after kSettleFrames still frames, with one redraw.
    int redraws = 0;
    int castFrom = -1;
    for (int i = 0; i < ShadowCasterSet::kSettleFrames + 5; ++i) {
        const Frame f = frame(set, at(49.0f));
        redraws += f.redraw ? 1 : 0;
        if (f.aCasts && castFrom < 0)
            castFrom = i;
    }
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(castFrom, ShadowCasterSet::kSettleFrames - 1);
}

TEST(ShadowCasterSetTest, ChangesThatRedrawTheMap) {
    struct Case {
        const char* what;
        bool offerB;
        const void* meshOfA;
        bool invalidate;
        bool redraw;
    };
    const Case cases[] = {
        {"nothing", true, &kMesh, false, false},
        {"a caster gone", false, &kMesh, false, true},
        {"another mesh", true, &kOtherMesh, false, true},
        {"the placement changed", true, &kMesh, true, true},
    };
    for (const Case& c : cases) {
        ShadowCasterSet set;
        frame(set, at(0.0f));
        frame(set, at(0.0f));
        if (c.invalidate)
            set.invalidate();
        EXPECT_EQ(frame(set, at(0.0f), c.offerB, c.meshOfA).redraw, c.redraw) << c.what;
    }
}

TEST(ShadowCasterSetTest, TheOrderOfOffersDoesNotMatter) {
    ShadowCasterSet set;
    frame(set, at(0.0f));
    set.begin();
    set.offer(&kB, &kMesh, at(5.0f));
    set.offer(&kA, &kMesh, at(0.0f));
    EXPECT_FALSE(set.end());
}

TEST(SunShadowPlacementTest, StaysPutWithinACellAndCoversTheCamera) {
    const engine::Vec3 sun = glm::normalize(engine::Vec3{0.4f, 0.8f, 0.3f});
    const SunShadowPlacement home = SunShadowPlacement::around(sun, {0.0f, 1.7f, 0.0f}, 2048);
    EXPECT_FLOAT_EQ(home.texelMetres, 2.0f * SunShadowPlacement::kHalfSide / 2048.0f);
    int moves = 0;
    SunShadowPlacement last = home;
    for (int i = 0; i <= 400; ++i) {
        // A walk of 40 m across the yard, a centimetre at a time.
        const engine::Vec3 eye{i * 0.1f, 1.7f, i * 0.05f};
        const SunShadowPlacement p = SunShadowPlacement::around(sun, eye, 2048);
        if (p.cell != last.cell)
            ++moves;
        last = p;
        // The camera and everything within the guaranteed reach around it are on the map.
        for (const engine::Vec3 d : {engine::Vec3{1, 0, 0}, engine::Vec3{0, 0, 1},
                                     engine::Vec3{-1, 0, 0}, engine::Vec3{0, 0, -1}}) {
            const float reach = SunShadowPlacement::kHalfSide - SunShadowPlacement::kStep;
            const engine::Vec4 c = p.viewProj * engine::Vec4(eye + d * reach, 1.0f);
            EXPECT_LE(std::abs(c.x), 1.0f) << "step " << i;
            EXPECT_LE(std::abs(c.y), 1.0f) << "step " << i;
            EXPECT_LE(std::abs(c.z), 1.0f) << "step " << i;
        }
    }
    // About one move per cell crossed, not one per step.
    EXPECT_GT(moves, 2);
    EXPECT_LT(moves, 20);
    // Turning does not move it: the placement depends on the position alone.
    EXPECT_EQ(SunShadowPlacement::around(sun, {0.0f, 1.7f, 0.0f}, 2048).cell, home.cell);
}

}  // namespace
}  // namespace app::window
