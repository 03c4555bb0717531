// Particles against the real physics world, built once the physics library provides it.
#if __has_include("engine/physics/PhysicsWorld.h")

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/particles/ParticleTestSupport.h"

namespace engine::test {
namespace {

// Builds its own runtime instead of using `ParticleTest`, whose constructor would replace the
// default collision query with a plane.
TEST(ParticlePhysicsWorld, AJetHitsABoxColliderThroughTheDefaultQuery) {
    TestRuntime rt;
    SceneObject& floor = rt.scene().createObject("Floor");
    floor.transform().setLocalPosition({0, -0.5f, 0});
    auto* box = floor.addComponent<BoxCollider>();
    // One unit high and centred at y = -0.5, so the top face lies at y = 0, where the hits are
    // expected.
    box->size = Vec3{10, 1, 10};
    PhysicsWorld::of(rt.rt()).syncTransforms();

    SceneObject& nozzle = rt.scene().createObject("Nozzle");
    nozzle.transform().setLocalPosition({1, 2, 1});
    nozzle.transform().setLocalEulerAngles({90, 0, 0});
    auto* heard = nozzle.addComponent<HitRecorder>();
    auto* jet = nozzle.addComponent<ParticleSystem>();
    jet->main.startSpeed = 10.0f;
    jet->main.startSize = 0.1f;
    // Without a shape the jet is a straight line down, so every hit lands at x = 1, z = 1.
    jet->shape.enabled = false;
    jet->emission.rateOverTime = 30.0f;
    jet->collision.enabled = true;

    ASSERT_EQ(ParticleWorld::of(rt.rt()).collisionQuery(), &PhysicsWorld::of(rt.rt()));
    ASSERT_TRUE(rt.driver().runUntil([&] { return heard->hits.size() >= 5; }, 300));
    for (const ParticleCollision& c : heard->hits) {
        EXPECT_EQ(c.hit.collider, box);
        EXPECT_NEAR(c.hit.point.x, 1.0f, 1e-4f);
        EXPECT_NEAR(c.hit.point.y, 0.0f, 1e-4f);
        EXPECT_NEAR(c.hit.point.z, 1.0f, 1e-4f);
        EXPECT_NEAR(c.hit.normal.y, 1.0f, 1e-4f);
        // The particle's centre stops one radius above the surface: half of the 0.1 start size.
        EXPECT_NEAR(c.position.y, 0.05f, 1e-3f);
    }
    // The fall of 1.95 m at 10 m/s takes 0.195 s, and at 30 births per second that leaves about
    // six particles in the air.
    EXPECT_LE(jet->particleCount(), 7u);  // the rest died on the floor
}

}  // namespace
}  // namespace engine::test

#endif
