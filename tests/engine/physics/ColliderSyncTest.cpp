// When the world sees a collider: joining and leaving with its life, and following its
// transform, scale and size at fixed steps or syncTransforms().

#include <cmath>
#include <functional>

#include "engine/services/LogCapture.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/CaseName.h"

namespace engine::test {
namespace {

constexpr float kTolerance = 1e-3f;
constexpr std::uint32_t kAll = CollisionQuery::kAllLayers;

using ColliderSyncTest = PhysicsScene;

// Distance to the first collider along +Z, or -1 on a miss, so callers test for a miss with "less
// than zero". It asks for every layer, so no layer setting can hide a collider from these tests.
float distanceAlongZ(PhysicsWorld& world, const Vec3& origin = {0, 0, 0}) {
    auto hit = world.raycast(origin, {0, 0, 1}, 1000.0f, kAll);
    return hit ? hit->distance : -1.0f;
}

TEST_F(ColliderSyncTest, MovedTransformIsSeenAtTheNextFixedStepNotBefore) {
    BoxCollider& b = box("b", {0, 0, 10});
    b.transform().setPosition({0, 0, 20});
    // Still the old place: the default box is 1 m deep, so its near face is at 10 - 0.5.
    EXPECT_NEAR(distanceAlongZ(world()), 9.5f, kTolerance);

    // Frames without a fixed step (time stands still) leave the world as it was.
    rt->time().setTimeScale(0.0);
    rt.frames(5);
    EXPECT_NEAR(distanceAlongZ(world()), 9.5f, kTolerance);

    rt->time().setTimeScale(1.0);
    fixedStep();
    // The move has been pending since before the five frames. The fixed step applies it, and the
    // face is now at 20 - 0.5.
    EXPECT_NEAR(distanceAlongZ(world()), 19.5f, kTolerance);
}

TEST_F(ColliderSyncTest, SyncTransformsAppliesMovesAtOnce) {
    BoxCollider& b = box("b", {0, 0, 10});
    b.transform().setPosition({0, 0, 30});
    world().syncTransforms();
    EXPECT_NEAR(distanceAlongZ(world()), 29.5f, kTolerance);
    // Turning it so its long side faces the ray.
    b.size = {1, 1, 4};
    world().syncTransforms();
    EXPECT_NEAR(distanceAlongZ(world()), 28.0f, kTolerance);
    b.transform().setEulerAngles({0, 90, 0});
    world().syncTransforms();
    // After a quarter turn about Y the 4 m side lies along X and a 1 m side faces down the ray, so
    // the distance is back to 30 - 0.5.
    EXPECT_NEAR(distanceAlongZ(world()), 29.5f, kTolerance);
}

TEST_F(ColliderSyncTest, ChildFollowsItsParent) {
    SceneObject& parent = object("parent", {0, 0, 0});
    SceneObject& child = object("child", {0, 0, 0});
    child.transform().setParent(&parent.transform(), false);
    child.transform().setLocalPosition({0, 0, 10});
    // Added after the child has been placed, the collider joins the world with the current pose,
    // so the first query needs no sync.
    child.addComponent<BoxCollider>();
    EXPECT_NEAR(distanceAlongZ(world()), 9.5f, kTolerance);

    parent.transform().setPosition({0, 0, 5});
    world().syncTransforms();
    // Only the parent moved; the child's own local position is untouched. Its collider has to be
    // found at 5 + 10 = 15, with the near face at 14.5.
    EXPECT_NEAR(distanceAlongZ(world()), 14.5f, kTolerance);
}

// Each shape scaled by its object; the ray comes along +Z at x = y = 0 towards z = 10.
struct ScaleCase {
    // Used both in the printed description and, through NameFromField, as the name of the test
    // case, hence the underscores.
    const char* what;
    // A function rather than a ready collider, because the parameters are made before any scene
    // exists. Each test builds the shape in its own scene.
    std::function<Collider&(PhysicsScene&)> build;
    Vec3 scale;
    // Expected distance once the scale has been synced.
    float distance;
};
// GoogleTest finds this by argument lookup and uses it to describe the case in its output; without
// it the parameter would be printed as raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.what << ": scaled (" << c.scale.x << ", " << c.scale.y << ", " << c.scale.z
        << "), hit " << c.distance << " m along the ray";
}

// WithParamInterface adds the parameter to a fixture that already has a base class of its own.
class ScaleTest : public PhysicsScene, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleTest, ScaleChangesTheShapeAtTheNextSync) {
    const ScaleCase& c = GetParam();
    Collider& collider = c.build(*this);
    // Some builders change fields after the collider has joined, and those changes wait for the
    // sync too. This is therefore the distance to the shape as it was first added, used just to
    // show that nothing changes before the sync.
    const float unscaled = distanceAlongZ(world());
    collider.transform().setLocalScale(c.scale);
    EXPECT_NEAR(distanceAlongZ(world()), unscaled, kTolerance);  // not yet
    world().syncTransforms();
    EXPECT_NEAR(distanceAlongZ(world()), c.distance, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ScaleTest,
    ::testing::Values(
        ScaleCase{"box_stretched_along_the_ray",
                  [](PhysicsScene& s) -> Collider& {
                      // One metre times 4 is 4 m deep, so the near face is at 10 - 2 = 8.
                      return s.box("b", {0, 0, 10});
                  },
                  {1, 1, 4},
                  8.0f},
        ScaleCase{"box_with_offset_centre",
                  [](PhysicsScene& s) -> Collider& {
                      auto& b = s.box("b", {0, 0, 10});
                      b.center = {0, 0, 1};  // scaled with the object: 2 m further
                      // The centre ends up at 10 + 2 = 12, and the doubled box reaches 1 m towards
                      // the ray, giving 11.
                      return b;
                  },
                  {2, 2, 2},
                  11.0f},
        ScaleCase{"sphere_takes_the_largest_component",
                  [](PhysicsScene& s) -> Collider& {
                      // The Y scale of 3 wins although the ray runs along Z: the radius becomes
                      // 0.5 * 3 = 1.5 and the hit 8.5. Going by the Z scale of 2 would give 9.
                      return s.sphere("s", {0, 0, 10});
                  },
                  {1, 3, 2},
                  8.5f},
        ScaleCase{"mirrored_sphere",
                  [](PhysicsScene& s) -> Collider& {
                      // The sign of a mirroring scale is dropped: the size of -2 is 2, so the
                      // radius is 1 and the hit at 9.
                      return s.sphere("s", {0, 0, 10});
                  },
                  {-2, 1, 1},
                  9.0f},
        ScaleCase{"upright_capsule_radius_follows_x_and_z",
                  [](PhysicsScene& s) -> Collider& {
                      // The radius doubles through X alone, from 0.5 to 1, and so also grows
                      // towards a ray that comes along Z.
                      return s.capsule("c", {0, 0, 10}, 0.5f, 2.0f);
                  },
                  {2, 1, 1},
                  9.0f},
        ScaleCase{"capsule_along_z_length_follows_z",
                  [](PhysicsScene& s) -> Collider& {
                      // The height of 2 m lies along Z and is tripled to 6, so the near tip is at
                      // 10 - 3 = 7. The radius does not take part in the Z scale.
                      return s.capsule("c", {0, 0, 10}, 0.5f, 2.0f, CapsuleCollider::kAxisZ);
                  },
                  {1, 1, 3},
                  7.0f},
        ScaleCase{"mesh_wall",
                  [](PhysicsScene& s) -> Collider& {
                      auto& m = s.meshCollider("m", {0, 0, 10}, makeQuad(2.0f));
                      m.transform().setEulerAngles({-90, 0, 0});  // stands up, facing -Z
                      // The offset is scaled like the mesh itself: with a Y scale of 3 it becomes
                      // 3 m, which brings the wall to z = 7.
                      m.center = {0, 1, 0};  // local +Y is now -Z: one metre nearer
                      return m;
                  },
                  {1, 3, 1},
                  7.0f}),
    NameFromField<&ScaleCase::what>{});

TEST_F(ColliderSyncTest, ParentScaleCountsToo) {
    SceneObject& parent = object("parent", {0, 0, 10});
    parent.transform().setLocalScale({1, 1, 2});
    SceneObject& child = object("child", {0, 0, 0});
    // Passing false keeps the child's local pose, so its zero position lands on the parent at z =
    // 10.
    child.transform().setParent(&parent.transform(), false);
    child.transform().setLocalScale({1, 1, 3});
    child.addComponent<BoxCollider>();
    // The scales multiply, 2 * 3 = 6, and half of that in front of the centre gives 10 - 3 = 7.
    EXPECT_NEAR(distanceAlongZ(world()), 7.0f, kTolerance);  // six metres deep
}

TEST_F(ColliderSyncTest, ScaledToZeroStaysHarmless) {
    BoxCollider& b = box("b", {0, 0, 10});
    b.transform().setLocalScale({0, 0, 0});
    world().syncTransforms();
    // The ray starts 0.1 m off the axis so that it does not run through the very point the box has
    // shrunk to.
    EXPECT_LT(distanceAlongZ(world(), {0.1f, 0, 0}), 0.0f);
    MeshCollider& m = meshCollider("m", {0, 0, 0}, makeQuad(2.0f));
    // The quad lies flat in X and Z, so zero in both collapses it to a point.
    m.transform().setLocalScale({0, 1, 0});
    world().syncTransforms();
    EXPECT_FALSE(world().raycastDown({0.5f, 5, 0}));
    b.transform().setLocalScale({1, 1, 1});
    world().syncTransforms();
    // The box comes back once its scale does. The collapsed mesh still sits where this ray starts
    // and must not get in its way.
    EXPECT_NEAR(distanceAlongZ(world()), 9.5f, kTolerance);
}

TEST_F(ColliderSyncTest, NonFinitePoseTakesItOutUntilFixed) {
    BoxCollider& b = box("b", {0, 0, 10});
    // A second box farther on tells "the first is out of the world" (19.5) from "the query itself
    // fails" (-1).
    box("behind", {0, 0, 20});
    b.transform().setPosition({std::nanf(""), 0, 10});
    world().syncTransforms();
    EXPECT_NEAR(distanceAlongZ(world()), 19.5f, kTolerance);
    b.transform().setPosition({0, 0, 10});
    world().syncTransforms();
    EXPECT_NEAR(distanceAlongZ(world()), 9.5f, kTolerance);
}

TEST_F(ColliderSyncTest, NonFiniteSizeWarnsOnceAndRecovers) {
    BoxCollider& b = box("b", {0, 0, 10});
    LogCapture log;
    b.size = {std::nanf(""), 1, 1};
    // The size stays bad through three syncs, yet one warning is expected: it is not repeated at
    // each sync while the fault lasts.
    for (int i = 0; i < 3; ++i)
        world().syncTransforms();
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "BoxCollider on 'b'"));
    // Nothing stands behind this box, so leaving it out gives the -1 of a miss.
    EXPECT_LT(distanceAlongZ(world()), 0.0f);
    b.size = {1, 1, 1};
    world().syncTransforms();
    EXPECT_NEAR(distanceAlongZ(world()), 9.5f, kTolerance);
}

TEST_F(ColliderSyncTest, InTheWorldOnlyWhileLive) {
    BoxCollider& b = box("b", {0, 0, 10});
    box("behind", {0, 0, 20});
    ASSERT_TRUE(world().contains(b));
    EXPECT_EQ(world().colliderCount(), 2u);

    // Enabling and disabling act at once. No sync is called anywhere in this test, so each
    // distance below shows the immediate effect.
    b.setEnabled(false);
    EXPECT_FALSE(world().contains(b));
    EXPECT_NEAR(distanceAlongZ(world()), 19.5f, kTolerance);
    b.setEnabled(true);
    EXPECT_NEAR(distanceAlongZ(world()), 9.5f, kTolerance);

    // Switching the whole object off must do the same as disabling the component.
    b.object().setActive(false);
    EXPECT_NEAR(distanceAlongZ(world()), 19.5f, kTolerance);
    b.object().setActive(true);
    EXPECT_NEAR(distanceAlongZ(world()), 9.5f, kTolerance);

    // A collider that becomes live again picks up where its object went meanwhile.
    b.setEnabled(false);
    b.transform().setPosition({0, 0, 15});
    b.setEnabled(true);
    // Found at 15 - 0.5 without a sync: joining again reads the transform as it is now, not as it
    // was when the collider left.
    EXPECT_NEAR(distanceAlongZ(world()), 14.5f, kTolerance);
}

TEST_F(ColliderSyncTest, DeactivatedParentTakesChildCollidersOut) {
    SceneObject& parent = object("parent", {0, 0, 0});
    SceneObject& child = object("child", {0, 0, 10});
    child.transform().setParent(&parent.transform());
    auto* c = child.addComponent<SphereCollider>();
    // The child is never switched off itself; its collider leaves because an ancestor is inactive.
    parent.setActive(false);
    EXPECT_FALSE(world().contains(*c));
    EXPECT_LT(distanceAlongZ(world()), 0.0f);
}

TEST_F(ColliderSyncTest, DestroyedCollidersAreGoneAfterTheFrame) {
    BoxCollider& object = box("object", {0, 0, 10});
    BoxCollider& component = box("component", {0, 0, 20});
    box("last", {0, 0, 30});

    // Destruction waits for the end of the frame, so the collider can still be hit until a frame
    // has run.
    rt->destroy(object.object());
    EXPECT_NEAR(distanceAlongZ(world()), 9.5f, kTolerance);  // still there this frame
    rt.frames(1);
    EXPECT_NEAR(distanceAlongZ(world()), 19.5f, kTolerance);

    // This destroys just the component and not its object, which has to take the collider out of
    // the world just the same.
    rt->destroy(component);
    rt.frames(1);
    EXPECT_NEAR(distanceAlongZ(world()), 29.5f, kTolerance);
    EXPECT_EQ(world().colliderCount(), 1u);
}

TEST_F(ColliderSyncTest, HitNamesTheColliderAndItsComponentsStayReachable) {
    BoxCollider& b = box("b", {0, 0, 10});
    b.physicMaterial = PhysicalMaterial::named("Rubber");
    auto hit = world().raycast({0, 0, 0}, {0, 0, 1}, 100.0f, kAll);
    ASSERT_TRUE(hit);
    // The hit points at the collider itself, so its fields, such as the material set after it
    // joined, can be read straight from it.
    EXPECT_EQ(hit->collider, &b);
    EXPECT_EQ(hit->collider->physicMaterial, PhysicalMaterial::named("Rubber"));
}

TEST_F(ColliderSyncTest, WorldIsTheRuntimesSystemAndItsQuery) {
    // Both ways of getting at the world must give one and the same object, or a caller could move
    // colliders in one world and query another.
    PhysicsWorld& a = PhysicsWorld::of(rt.rt());
    EXPECT_EQ(&a, &rt->system<PhysicsWorld>());
    box("b", {0, 0, 10});
    // Code that only asks questions can hold the world through this base class; the ray below goes
    // through that interface.
    CollisionQuery& query = a;
    auto hit = query.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, kAll);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.5f, kTolerance);
}

}  // namespace
}  // namespace engine::test
