/*
 * Checks when the aim mark is shown, where it sits and when it reports dirt, using the real aim
 * ray against box colliders. The fixture builds the player's camera, a jet end point and the mark
 * in code; a test then places a target or moves the end point, lets frames run and reads the
 * mark's ring, dot, size and anchors. The aim point is a static of PlayerRaycasting and outlives a
 * test, so the fixture sets it anew each time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameConstants.h"
#include "game/player/PlayerRaycasting.h"
#include "game/washing/AimMark.h"
#include "tests/game/washing/WashableRig.h"
#include "tests/support/CaseName.h"

namespace washing_test {

// The game classes under test.
using namespace game;
namespace {

using engine::Vec3;

// The player's camera at the origin looking along +Z with the real aim ray, a jet end point in
// front of it, and the aim mark on a canvas: a ring, its edge holding it, and a centre dot.
class AimMarkTest : public ::testing::Test {
  protected:
    AimMarkTest() {
        auto& player = rt.scene().createObject("Player");
        camera =
            rt.scene().createObject("Camera", &player.transform()).addComponent<engine::Camera>();
        // The horizontal viewport position of a point off the axis depends on the aspect, so it is
        // fixed here.
        camera->setAspect(16.0f / 9.0f);
        endPoint = &rt.scene().createObject("JetEnd", &camera->transform());
        endPoint->transform().setLocalPosition({0, 0, 2});
        auto* caster = player.addComponent<PlayerRaycasting>();
        caster->m_PlayerCam = engine::refTo(camera);
        // There is no washer in this scene to name its jet end, so the test does it. This also
        // replaces whatever an earlier test left, such as the nullptr from the test without an aim
        // point.
        PlayerRaycasting::SetRaycastEndPtForDir(endPoint);

        auto& canvas = rt.scene().createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        auto& markObject = rt.scene().createObject("Aim Mark", &canvas.transform());
        mark = markObject.addComponent<AimMark>();
        // The mark's object is given no RectTransform by hand, so this relies on one having come
        // with the components or the canvas parent.
        rect = markObject.getComponent<engine::RectTransform>();
        // The visual is a child of the mark's object. Hiding it leaves the AimMark component on an
        // active object, which can show it again later.
        auto& visualObject = rt.scene().createObject("Visual", &markObject.transform());
        visualObject.addComponent<engine::RectTransform>();
        visual = &visualObject;
        ring = rt.scene()
                   .createObject("Ring", &visualObject.transform())
                   .addComponent<engine::Image>();
        dot = &rt.scene().createObject("Dot", &visualObject.transform());
        dot->addComponent<engine::Image>();
        mark->playerCamera = engine::refTo(camera);
        mark->visual = visualObject.ref();
        mark->ring = engine::refTo(ring);
        mark->dot = dot->ref();
    }

    // A 4 x 4 m panel facing the camera at distance z, centred at x.
    engine::SceneObject& panel(const std::string& name, float x, float z) {
        // The collider is 0.2 deep, so a panel placed at z = 10 is met at 9.9.
        auto& o = rt.scene().createObject(name);
        addBox(o, x, z);
        return o;
    }
    // A washable being washed (on the "Washable" layer) as such a panel.
    CountedWashable washable(const std::string& name, float x, float z) {
        CountedWashable w = makeCountedWashable(rt, name, 1000, 90.0f);
        // The layer is part of what makes this count as dirt; the retired case changes it
        // afterwards and nothing else.
        w.object->setLayer(GameConstants::Washable_Layer());
        addBox(*w.object, x, z);
        return w;
    }
    static void addBox(engine::SceneObject& o, float x, float z) {
        o.transform().setPosition({x, 0, z});
        o.addComponent<engine::BoxCollider>()->size = Vec3{4, 4, 0.2f};
    }
    // Call this after placing or moving a collider: the physics world takes over the new positions
    // first, then four frames let the ray and the mark respond. Moving the jet end needs just a
    // frame, as it has no collider.
    void settle() {
        engine::PhysicsWorld::of(rt.rt()).syncTransforms();
        rt.frames(4);
    }
    // Ring, dot and size all have to agree. This is not the opposite of looksIdle(): a mark that
    // changed its colour but kept its size fails both.
    bool looksOverDirt() const {
        return ring->color == mark->dirtColor && dot->activeSelf() &&
               rect->sizeDelta == engine::Vec2(mark->dirtSize, mark->dirtSize);
    }
    bool looksIdle() const {
        return ring->color == mark->idleColor && !dot->activeSelf() &&
               rect->sizeDelta == engine::Vec2(mark->idleSize, mark->idleSize);
    }

    TestRuntime rt;
    engine::Camera* camera = nullptr;
    engine::SceneObject* endPoint = nullptr;
    AimMark* mark = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::SceneObject* visual = nullptr;
    engine::Image* ring = nullptr;
    engine::SceneObject* dot = nullptr;
};

// What the aim rests on, and whether the mark should call it dirt to wash.
enum class Target { DirtyWashable, CleanWashable, RetiredWashable, FarWashable, Scenery, Sky };
// The name also becomes the last part of the test's name, so it has to be unique and made of
// letters, digits or underscores.
struct TargetCase {
    const char* name;
    Target target;
    bool overDirt;
};
// GoogleTest finds this by argument type and uses it when it prints a parameter; without it the
// struct would appear as raw bytes.
void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << c.name << (c.overDirt ? ": dirt to wash" : ": nothing to wash");
}

// Adds the parameter to the plain fixture, so both kinds of test share one setup.
class AimMarkTargetTest : public AimMarkTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(AimMarkTargetTest, TheMarkShowsDirtOnlyOverAWashableThatStillHasDirtWithinReach) {
    const TargetCase& c = GetParam();
    switch (c.target) {
        case Target::DirtyWashable:
            washable("Van", 0, 10);
            break;
        case Target::CleanWashable: {
            CountedWashable w = washable("Van", 0, 10);
            w.setDirty(0);
            // The washable takes frames to notice that its dirt is gone, and the case is worth
            // nothing unless it really counts as clean, hence the assertion.
            rt.frames(4);
            ASSERT_TRUE(w.washable->isCleaned);
            break;
        }
        case Target::RetiredWashable: {
            // Left dirty as scenery: the level moved it off the "Washable" layer.
            CountedWashable w = washable("Van", 0, 10);
            // The dirt is left as it was, so the layer alone has to turn the mark idle.
            w.object->setLayer(GameConstants::Env_Layer());
            break;
        }
        case Target::FarWashable:
            // Taken from the mark's own reach, so the case holds if that value changes. The front
            // face is then 4.9 past the reach.
            washable("Van", 0, mark->reach + 5.0f);
            break;
        case Target::Scenery:
            panel("Wall", 0, 10);
            break;
        case Target::Sky:
            break;
    }
    settle();
    // Holds for all six targets, the empty sky included: with nothing to wash the mark goes idle
    // but is not hidden.
    EXPECT_TRUE(visual->activeSelf());
    EXPECT_EQ(mark->OverDirt(), c.overDirt);
    if (c.overDirt)
        EXPECT_TRUE(looksOverDirt());
    else
        EXPECT_TRUE(looksIdle());
}

INSTANTIATE_TEST_SUITE_P(
    Targets, AimMarkTargetTest,
    ::testing::Values(TargetCase{"DirtyWashable", Target::DirtyWashable, true},
                      TargetCase{"CleanWashable", Target::CleanWashable, false},
                      TargetCase{"RetiredWashable", Target::RetiredWashable, false},
                      TargetCase{"WashableBeyondReach", Target::FarWashable, false},
                      TargetCase{"Scenery", Target::Scenery, false},
                      TargetCase{"Sky", Target::Sky, false}),
    engine::test::NameFromField<&TargetCase::name>{});

TEST_F(AimMarkTest, TheMarkTurnsBackOnceTheWashableItRestsOnIsClean) {
    CountedWashable w = washable("Van", 0, 10);
    settle();
    ASSERT_TRUE(looksOverDirt());
    // Neither the camera nor the van moves, so the change has to come from the washable's own
    // state and not from a new target.
    w.setDirty(0);
    rt.frames(4);
    EXPECT_TRUE(w.washable->isCleaned);
    EXPECT_TRUE(looksIdle());
}

TEST_F(AimMarkTest, TheMarkSitsWhereTheJetEndIsSeenAndFollowsIt) {
    settle();
    // The end point starts straight ahead of the camera, which is the middle of the viewport, 0.5
    // in both directions.
    EXPECT_NEAR(rect->anchorMin.x, 0.5f, 1e-4f);
    EXPECT_NEAR(rect->anchorMin.y, 0.5f, 1e-4f);

    // Held low and to the right, as the washer is.
    endPoint->transform().setLocalPosition({0.4f, -0.2f, 2});
    rt.frames(1);
    // The expected place comes from the camera's own projection. The two bounds after it make sure
    // that the point really left the middle, to the right and downwards, so a mark stuck at 0.5
    // cannot pass.
    const Vec3 seen = camera->worldToViewportPoint(endPoint->transform().position());
    EXPECT_GT(seen.x, 0.55f);
    EXPECT_LT(seen.y, 0.45f);
    EXPECT_NEAR(rect->anchorMin.x, seen.x, 1e-4f);
    EXPECT_NEAR(rect->anchorMin.y, seen.y, 1e-4f);
    // Equal anchors with no offset pin the mark to one point given as a fraction of its parent, so
    // it stays on the jet end whatever size the canvas has.
    EXPECT_EQ(rect->anchorMin, rect->anchorMax);
    EXPECT_EQ(rect->anchoredPosition, engine::Vec2(0, 0));
}

TEST_F(AimMarkTest, WithoutAnAimPointOrWithItBehindTheCameraTheMarkIsHidden) {
    washable("Van", 0, 10);
    settle();
    ASSERT_TRUE(visual->activeSelf());

    // A point behind the camera can still project into the view, here onto its middle, so the mark
    // has to go by depth and not by position alone.
    endPoint->transform().setLocalPosition({0, 0, -2});
    rt.frames(1);
    EXPECT_FALSE(visual->activeSelf());
    // The van is still dirty and still in front, so a hidden mark must not go on reporting the
    // dirt it showed before.
    EXPECT_FALSE(mark->OverDirt());

    // Brings the mark back, so that the next step starts from a visible one and shows that losing
    // the aim point hides it by itself.
    endPoint->transform().setLocalPosition({0, 0, 2});
    rt.frames(1);
    EXPECT_TRUE(visual->activeSelf());

    PlayerRaycasting::SetRaycastEndPtForDir(nullptr);
    rt.frames(1);
    EXPECT_FALSE(visual->activeSelf());
    EXPECT_FALSE(mark->OverDirt());
}

TEST_F(AimMarkTest, WhileThePlayersCameraIsOffAsDuringAnIntroTheMarkIsHidden) {
    washable("Van", 0, 10);
    settle();
    ASSERT_TRUE(visual->activeSelf());

    // The camera hangs below the player, and the ray caster sits on the player, so both go off
    // together. The canvas is a separate object and stays active.
    camera->object().transform().parent()->object().setActive(false);  // the player, camera and all
    rt.frames(1);
    EXPECT_FALSE(visual->activeSelf());
    EXPECT_FALSE(mark->OverDirt());

    camera->object().transform().parent()->object().setActive(true);
    // Switching the player back on has to restore the dirt reading as well as the visual, with no
    // new aim point being set.
    settle();
    EXPECT_TRUE(visual->activeSelf());
    EXPECT_TRUE(mark->OverDirt());
}

}  // namespace
}  // namespace washing_test
