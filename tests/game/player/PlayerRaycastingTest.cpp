/*
 * Drives the ray that runs from the player camera toward a movable end point and checks which
 * object it selects and when that object hears enter and exit. A test places walls, aims by moving
 * the end point, runs frames, then reads the call counts on the probe and the hit distance and
 * collider from PlayerRaycasting. Those results and the end point are reached through static
 * calls, so the fixture sets the end point anew for each test. Counts are checked after an exact
 * number of frames because selection changes frame by frame.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/PlayerRaycasting.h"
#include "game/player/TestInteraction.h"
#include "tests/engine/core/TestRuntime.h"

namespace {

// The game classes under test.
using namespace game;

using engine::Vec3;
using engine::test::TestRuntime;

// Counts calls instead of setting flags, so a second enter for the same aim would show up as 2.
class AimProbe : public Interaction {
    KORVANE_COMPONENT(AimProbe)
    int enters = 0;
    int exits = 0;
    void OnRaycastEnter() override { ++enters; }
    void OnRaycastExit() override { ++exits; }
};

// A player camera at the origin looking along +Z, a jet end point in front of it that the
// test moves to aim, and walls (box colliders) the test places.
class PlayerRaycastingTest : public ::testing::Test {
  protected:
    PlayerRaycastingTest() {
        auto& player = rt.scene().createObject("Player");
        camera =
            rt.scene().createObject("Camera", &player.transform()).addComponent<engine::Camera>();
        endPoint = &rt.scene().createObject("JetEnd", &camera->transform());
        // Two metres ahead in camera space. As a child of the camera the point moves along when
        // the player moves, so the aim direction survives a walk.
        endPoint->transform().setLocalPosition({0, 0, 2});
        caster = player.addComponent<PlayerRaycasting>();
        caster->m_PlayerCam = engine::refTo(camera);
        PlayerRaycasting::SetRaycastEndPtForDir(endPoint);
    }

    // A 4 x 4 m wall facing the camera at distance z, centred at x.
    AimProbe* wall(const std::string& name, float x, float z) {
        auto& o = rt.scene().createObject(name);
        o.transform().setPosition({x, 0, z});
        o.addComponent<engine::BoxCollider>()->size = Vec3{4, 4, 0.2f};
        // The box was just created and placed, so its pose is brought into the physics world
        // before the next frame casts.
        engine::PhysicsWorld::of(rt.rt()).syncTransforms();
        return o.addComponent<AimProbe>();
    }
    // Sets a world position, unlike the local one in the constructor. After the player has moved,
    // z must be chosen relative to the new camera position.
    void aimAt(float x, float z) { endPoint->transform().setPosition({x, 0, z}); }

    TestRuntime rt;
    engine::Camera* camera = nullptr;
    engine::SceneObject* endPoint = nullptr;
    PlayerRaycasting* caster = nullptr;
};

TEST_F(PlayerRaycastingTest, AimingAtNothingSelectsNothing) {
    rt.frames(3);
    EXPECT_FALSE(caster->hasDetected);
    EXPECT_FALSE(PlayerRaycasting::hitCollider());
    // 10000 is the distance reported for no hit. The validity check includes its limit: 9999 fails
    // and 10000 passes.
    EXPECT_FLOAT_EQ(PlayerRaycasting::hitDistance(), 10000.0f);
    EXPECT_FALSE(PlayerRaycasting::RaycastDistanceValid(9999.0f));
    EXPECT_TRUE(PlayerRaycasting::RaycastDistanceValid(10000.0f));
}

TEST_F(PlayerRaycastingTest, EnterOnceWithinReachThenExitOnceWhenTheAimLeaves) {
    AimProbe* a = wall("A", 0, 10);
    rt.frames(5);
    EXPECT_EQ(a->enters, 1);
    EXPECT_TRUE(caster->hasDetected);
    // The wall is 0.2 thick, so its near face is at 9.9, and the distance counts from the near
    // clip plane, not from the camera's position.
    EXPECT_NEAR(PlayerRaycasting::hitDistance(), 10.0f - 0.1f - camera->nearClipPlane, 1e-3f);
    EXPECT_EQ(PlayerRaycasting::hitCollider().get(), a->getComponent<engine::Collider>());
    EXPECT_TRUE(PlayerRaycasting::RaycastDistanceValid(10.0f));
    EXPECT_FALSE(PlayerRaycasting::RaycastDistanceValid(5.0f));

    aimAt(20, 2);  // off to the side: nothing there
    rt.frames(3);
    EXPECT_EQ(a->exits, 1);
    EXPECT_FALSE(caster->hasDetected);
    EXPECT_FLOAT_EQ(PlayerRaycasting::hitDistance(), 10000.0f);
}

// The walls span x from -5 to -1 and from 1 to 5. The frame that finds a different object just
// exits the old one and clears the result; the next frame selects and enters the new one.
TEST_F(PlayerRaycastingTest, SwingingFromOneObjectToAnotherTakesTwoFrames) {
    AimProbe* a = wall("A", -3, 10);
    AimProbe* b = wall("B", 3, 10);
    aimAt(-3, 10);
    rt.frames(2);
    ASSERT_EQ(a->enters, 1);
    aimAt(3, 10);
    rt.frames(1);
    EXPECT_EQ(a->exits, 1);
    EXPECT_EQ(b->enters, 0);
    EXPECT_FALSE(caster->hasDetected);
    EXPECT_FLOAT_EQ(PlayerRaycasting::hitDistance(), 10000.0f);
    rt.frames(1);
    EXPECT_EQ(b->enters, 1);
    EXPECT_TRUE(caster->hasDetected);
}

// Reach is tested at the moment of selection. The near face at 59.9 lies beyond 50, so the object
// is selected without an enter, and later frames on the same object don't test again.
TEST_F(PlayerRaycastingTest, AnObjectFirstHitBeyondReachIsSelectedWithoutEnterUntilReaimed) {
    AimProbe* far = wall("Far", 0, 60);
    rt.frames(2);
    EXPECT_TRUE(caster->hasDetected);
    EXPECT_EQ(far->enters, 0);
    // Walk up to it with the aim staying on it: still no enter.
    caster->transform().setPosition({0, 0, 30});
    rt.frames(2);
    EXPECT_EQ(far->enters, 0);
    EXPECT_LT(PlayerRaycasting::hitDistance(), 50.0f);
    // Look away and back: now within reach.
    aimAt(20, 30 + 2);
    // One frame off the wall drops the selection, which lets the next hit count as new. No exit is
    // sent, since no enter was.
    rt.frames(1);
    aimAt(0, 32);
    rt.frames(1);
    EXPECT_EQ(far->enters, 1);
    EXPECT_EQ(far->exits, 0);
}

TEST_F(PlayerRaycastingTest, WalkingAwayPastReachKeepsTheSelectionWithoutExit) {
    AimProbe* a = wall("A", 0, 10);
    rt.frames(2);
    // The near face is now about 69.9 away, past the reach of 50, but the ray still hits the same
    // collider, so the selection holds and the distance keeps updating.
    caster->transform().setPosition({0, 0, -60});
    rt.frames(2);
    EXPECT_GT(PlayerRaycasting::hitDistance(), 50.0f);
    EXPECT_EQ(a->exits, 0);
    EXPECT_TRUE(caster->hasDetected);
}

TEST_F(PlayerRaycastingTest, DisablingTheCasterExitsOnceAndDestroyingItStopsTheCast) {
    AimProbe* a = wall("A", 0, 10);
    a->IsInteractable = false;  // not consulted
    rt.frames(2);
    ASSERT_EQ(a->enters, 1);
    // The exit is sent inside this call, before another frame runs, and the selection is dropped
    // with it. That is why enabling again gives a second enter.
    caster->setEnabled(false);
    EXPECT_EQ(a->exits, 1);
    rt.frames(2);
    EXPECT_EQ(a->exits, 1);
    EXPECT_EQ(a->enters, 1);

    caster->setEnabled(true);
    rt.frames(1);
    EXPECT_EQ(a->enters, 2);
    rt->destroy(*caster);
    rt.frames(1);
    EXPECT_FALSE(PlayerRaycasting::isInitialized());
}

TEST_F(PlayerRaycastingTest, WithoutAnAimPointTheSelectionStaysAsItIs) {
    AimProbe* a = wall("A", 0, 10);
    rt.frames(2);
    // Without an end point there is no direction to cast in, so the frame leaves the last result
    // alone, even after the selected object is destroyed.
    PlayerRaycasting::SetRaycastEndPtForDir(nullptr);
    EXPECT_FALSE(PlayerRaycasting::isInitialized());
    rt->destroy(a->object());
    rt.frames(2);
    EXPECT_TRUE(caster->hasDetected);  // nothing cast, nothing changed
}

TEST_F(PlayerRaycastingTest, IgnoredLayersLetTheRayPassAndOnlyTheCollidersOwnObjectIsAsked) {
    AimProbe* near = wall("Near", 0, 5);
    near->object().setLayer(rt->layers().nameToLayer("Water"));
    // The mask holds one bit per layer, and a set bit means the ray passes through. Without it the
    // wall at 5 would stop the ray before the child at 12.
    caster->m_IgnoreLayer.value = 1u << rt->layers().nameToLayer("Water");
    // The far wall's collider sits on a child; its probe on the parent is not asked.
    auto& parent = rt.scene().createObject("Parent");
    auto* parentProbe = parent.addComponent<AimProbe>();
    auto& child = rt.scene().createObject("Child", &parent.transform());
    child.transform().setPosition({0, 0, 12});
    child.addComponent<engine::BoxCollider>()->size = Vec3{4, 4, 0.2f};
    engine::PhysicsWorld::of(rt.rt()).syncTransforms();
    rt.frames(2);
    EXPECT_EQ(near->enters, 0);
    EXPECT_EQ(parentProbe->enters, 0);
    // A collider whose object has no Interaction is still recorded as the hit.
    EXPECT_EQ(PlayerRaycasting::hitCollider().get(), child.getComponent<engine::Collider>());
}

TEST_F(PlayerRaycastingTest, TestInteractionTurnsGreenWhileAimedAtAndRedAfter) {
    auto& o = rt.scene().createObject("Target");
    o.transform().setPosition({0, 0, 10});
    o.addComponent<engine::BoxCollider>()->size = Vec3{4, 4, 0.2f};
    auto* renderer = o.addComponent<engine::MeshRenderer>();
    o.addComponent<TestInteraction>();
    engine::PhysicsWorld::of(rt.rt()).syncTransforms();
    rt.frames(2);
    // The first hit lies within reach, so the enter has already recoloured the material.
    EXPECT_EQ(renderer->material()->getColor("_Color"), (engine::Color{0, 1, 0, 1}));
    aimAt(20, 2);
    rt.frames(1);
    EXPECT_EQ(renderer->material()->getColor("_Color"), (engine::Color{1, 0, 0, 1}));
}

}  // namespace
