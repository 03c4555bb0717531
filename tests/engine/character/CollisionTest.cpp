// Walls, ledges, slopes, falling and overlaps: the capsule's collide-and-slide.

#include <algorithm>
#include <cmath>

#include "engine/core/LayerTable.h"
#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/character/CharacterScene.h"

namespace engine::test {
namespace {

// Expected stopping points are a wall's face minus this radius, so it has to match the
// controller's own capsule; nothing here sets it there.
constexpr float kRadius = 0.35f;

class CollisionTest : public CharacterScene {
  protected:
    // A body settled on the floor at `feet`, with W held from now on.
    FirstPersonController& walker(const Vec3& feet = Vec3{0.0f}) {
        // Build the floor and obstacles before calling this: settle() needs ground to find. A
        // failed settle() returns only from itself, so the test would still run on. W goes down
        // after landing, so no ground is covered during the fall.
        FirstPersonController& c = player(feet);
        settle(c);
        rt.input().press(KeyCode::W);
        return c;
    }
};

TEST_F(CollisionTest, StopsAtAWallAndStaysThere) {
    floor();
    block("Wall", 3.0f, 3.0f);
    FirstPersonController& c = walker();
    seconds(3.0);  // far more than the 3 m to the wall
    const Vec3 feet = feetOf(c);
    // Stopped just short of the wall's face, the skin kept.
    EXPECT_LT(feet.z, 3.0f - kRadius);
    // The window is z = 2.60 to 2.65; a gap of exactly the skin gives 2.63.
    EXPECT_GT(feet.z, 3.0f - kRadius - 0.05f);
    EXPECT_NEAR(feet.x, 0.0f, 1e-3f);
    EXPECT_TRUE(c.isGrounded());
    // W is still held, so this checks that velocity reports the movement achieved, not the
    // movement asked for.
    EXPECT_LT(glm::length(c.velocity()), 1e-3f);
}

TEST_F(CollisionTest, SlidesAlongAWallMetAtAnAngle) {
    floor();
    // The slide covers about 5.3 m sideways, which would run past the end of a default 10 m wall
    // at x = 5.
    block("Wall", 1.0f, 3.0f, 2.0f, 100.0f);
    FirstPersonController& c = walker();
    c.transform().setEulerAngles({0, 45, 0});  // towards the wall and to the right
    seconds(3.0);
    const Vec3 feet = feetOf(c);
    EXPECT_LT(feet.z, 1.0f - kRadius);
    EXPECT_GT(feet.z, 1.0f - kRadius - 0.05f);
    // Along the wall at the speed's share parallel to it: 2.5 × cos 45° per second, less the
    // stretch before the contact.
    const float alongWall = 2.5f * std::cos(glm::radians(45.0f));
    EXPECT_GT(feet.x, alongWall * 3.0f - 1.0f);
    EXPECT_LT(feet.x, alongWall * 3.0f + 0.01f);
    // Only the part of the velocity pointing into the wall is lost; the rest is not scaled back up
    // to 2.5.
    EXPECT_NEAR(c.velocity().x, alongWall, 0.01f);
    EXPECT_NEAR(c.velocity().z, 0.0f, 0.01f);
}

TEST_F(CollisionTest, DoesNotTunnelThroughAThinWallAtHighSpeed) {
    floor();
    // The first 8 m step would end at z = 8, clear of a sheet 0.02 m thick at z = 5, so testing
    // only the end position for overlap would miss it.
    block("Sheet", 5.0f, 3.0f, 0.02f);
    FirstPersonController& c = walker();
    c.walkSpeed = 400.0f;  // 8 m per physics step
    seconds(1.0);
    EXPECT_LT(feetOf(c).z, 5.0f - kRadius);
    EXPECT_GT(feetOf(c).z, 5.0f - kRadius - 0.05f);
}

TEST_F(CollisionTest, StepsOntoLowLedgesButNotOntoHighOnes) {
    struct Case {
        float height;
        bool climbs;
    };
    // The middle two heights bracket the step limit, which must lie between 0.29 and 0.35.
    const Case cases[] = {{0.2f, true}, {0.29f, true}, {0.35f, false}, {0.5f, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.height);
        // A fresh world for each height keeps the previous ledge, body and held key out of the
        // next case.
        CharacterWorld w;
        w.floor();
        // The top spans z = 1 to 5, and two seconds at 2.5 m/s from z = 0 end right at its far
        // edge, so a climber is still up there when checked.
        w.block("Ledge", 1.0f, k.height, 4.0f);
        FirstPersonController& c = w.player();
        w.settle(c);
        w.rt.input().press(KeyCode::W);
        w.seconds(2.0);
        const Vec3 feet = w.feetOf(c);
        EXPECT_TRUE(c.isGrounded());
        if (k.climbs) {
            EXPECT_NEAR(feet.y, k.height + kSkin, 2e-3f);
            EXPECT_NEAR(feet.z, 5.0f, 0.05f) << "lost pace on the step";
        } else {
            EXPECT_NEAR(feet.y, kSkin, 2e-3f);
            EXPECT_LT(feet.z, 1.0f - kRadius + 0.01f);
        }
    }
}

TEST_F(CollisionTest, StandsStillOnAGentleSlopeAndWalksUpIt) {
    floor();
    ramp(1.0f, 20.0f);
    // The ramp's surface at z = 4 is 3 × tan 20° ≈ 1.09 m high, so the body drops a little under 2
    // m onto it.
    FirstPersonController& c = player({0, 3, 4});
    settle(c);
    const Vec3 landed = feetOf(c);
    EXPECT_GT(landed.y, 0.5f);  // on the ramp, not the floor
    seconds(3.0);
    EXPECT_TRUE(c.isGrounded());
    // With no key held, gravity must not make the body creep downhill, even over three seconds.
    EXPECT_NEAR(feetOf(c).x, landed.x, 1e-4f);
    EXPECT_NEAR(feetOf(c).y, landed.y, 1e-3f);
    EXPECT_NEAR(feetOf(c).z, landed.z, 1e-4f);

    rt.input().press(KeyCode::W);
    seconds(1.0);
    const Vec3 up = feetOf(c) - landed;
    EXPECT_GT(up.y, 0.7f);
    EXPECT_NEAR(up.y / up.z, std::tan(glm::radians(20.0f)), 0.02f);
    // Pace is measured along the slope, not over the ground: 2.5 m up 20° rises about 0.86 m.
    EXPECT_NEAR(glm::length(up), 2.5f, 0.05f) << "walks the slope at walking pace";
}

TEST_F(CollisionTest, CannotClimbASteepSlope) {
    floor();
    ramp(1.0f, 60.0f);
    FirstPersonController& c = walker();
    float highest = 0.0f;
    // Height is sampled every frame because a body that climbed and slid back would look fine at
    // the end.
    for (int i = 0; i < 180; ++i) {
        rt.frames(1);
        highest = std::max(highest, feetOf(c).y);
    }
    EXPECT_LT(highest, 0.1f);
    EXPECT_LT(feetOf(c).z, 1.0f);
    EXPECT_TRUE(c.isGrounded());
}

TEST_F(CollisionTest, SlidesDownASteepSlopeItLandsOn) {
    floor();
    ramp(1.0f, 60.0f);
    // The face is 2 × tan 60° ≈ 3.46 m high at z = 3, so the body meets the ramp first. No key is
    // pressed; gravity alone has to bring it down.
    FirstPersonController& c = player({0, 6, 3});
    seconds(4.0);
    EXPECT_TRUE(c.isGrounded());
    EXPECT_NEAR(feetOf(c).y, kSkin, 2e-3f) << "came to rest on the floor";
    EXPECT_LT(feetOf(c).z, 1.0f);
}

TEST_F(CollisionTest, FallsUnderGravityAndLands) {
    floor();
    // A 10 m fall takes about 1.43 s: still airborne at the first check, landed by the second.
    FirstPersonController& c = player({0, 10, 0});
    seconds(1.0);
    EXPECT_FALSE(c.isGrounded());
    // Half of g t² after one second, give or take the physics step's rounding.
    EXPECT_NEAR(feetOf(c).y, 10.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_LT(c.velocity().y, -9.0f);
    seconds(1.0);
    EXPECT_TRUE(c.isGrounded());
    EXPECT_NEAR(feetOf(c).y, kSkin, 2e-3f);
    EXPECT_NEAR(c.velocity().y, 0.0f, 0.2f);

    // No gravity: it hangs where it is.
    CharacterWorld still;
    still.floor();
    FirstPersonController& floating = still.player({0, 5, 0});
    // Set before any frame runs, so the body never picks up falling speed.
    floating.gravity = 0.0f;
    still.seconds(1.0);
    EXPECT_FALSE(floating.isGrounded());
    EXPECT_NEAR(still.feetOf(floating).y, 5.0f, 1e-4f);
}

TEST_F(CollisionTest, WalksOffALedgeAndDropsToTheFloorBelow) {
    floor();
    box("Terrace", {0, 0.5f, -5}, {10, 1, 10});  // top at y = 1, edge at z = 0
    FirstPersonController& c = player({0, 1, -1});
    settle(c);
    rt.input().press(KeyCode::W);
    seconds(2.0);
    EXPECT_TRUE(c.isGrounded());
    EXPECT_NEAR(feetOf(c).y, kSkin, 2e-3f);
    EXPECT_GT(feetOf(c).z, 1.0f);
}

TEST_F(CollisionTest, FollowsStairsDownWithoutLeavingTheGround) {
    floor();
    // Steps of 0.2 m going down towards +Z.
    for (int i = 0; i < 4; ++i) {
        // Tops are at 0.8, 0.6, 0.4 and 0.2, each 0.5 m deep, so the stairs end at z = 2.
        const float top = 0.8f - 0.2f * static_cast<float>(i);
        box("Stair" + std::to_string(i), {0, top * 0.5f, 0.5f * static_cast<float>(i) + 0.25f},
            {10, top, 0.5f});
    }
    FirstPersonController& c = player({0, 0.8f, 0.1f});
    settle(c);
    rt.input().press(KeyCode::W);
    // Sixty frames carry the body about 2.5 m, past the last stair. Checking each one catches a
    // brief hop at an edge that the final state would hide.
    for (int i = 0; i < 60; ++i) {
        rt.frames(1);
        EXPECT_TRUE(c.isGrounded()) << "airborne at z = " << feetOf(c).z;
    }
    EXPECT_NEAR(feetOf(c).y, kSkin, 2e-3f);
}

TEST_F(CollisionTest, PushesItselfOutOfWhatItStartsInside) {
    floor();
    block("Wall", 0.0f, 3.0f);  // the body starts 0.35 m deep in it
    FirstPersonController& c = player({0, 0, 0});
    rt.frames(2);
    const Vec3 feet = feetOf(c);
    // The query can report the floor too, so the body must be clear of both, not pushed out of one
    // into the other.
    EXPECT_TRUE(world()
                    .overlapCapsule(c.moverSettings().bottomCenter(feet),
                                    c.moverSettings().topCenter(feet), kRadius,
                                    PhysicsWorld::kDefaultRaycastLayers)
                    .empty());
    EXPECT_LT(feet.z, -kRadius + 1e-3f);
    EXPECT_GT(feet.z, -kRadius - 0.05f);
}

TEST_F(CollisionTest, ItsOwnColliderOnThePlayerLayerDoesNotGetInTheWay) {
    floor();
    block("Wall", 3.0f, 3.0f);
    FirstPersonController& c = player();
    const int playerLayer = rt->layers().nameToLayer("Player");
    c.object().setLayer(playerLayer);
    // This collider fills the same space as the controller's capsule, so the body would start
    // inside an obstacle if it counted as one.
    auto* own = c.object().addComponent<CapsuleCollider>();
    own->radius = kRadius;
    own->height = 1.8f;
    own->center = {0, 0.9f, 0};
    settle(c);
    rt.input().press(KeyCode::W);
    seconds(1.0);
    // The full 2.5 m shows the collider costs no pace; the wall would only stop the body at about
    // 2.63.
    EXPECT_NEAR(feetOf(c).z, 2.5f, 1e-3f);
    seconds(1.0);
    EXPECT_LT(feetOf(c).z, 3.0f - kRadius);  // the wall still stops it
    EXPECT_GT(feetOf(c).z, 3.0f - kRadius - 0.05f);
}

TEST_F(CollisionTest, IgnoresTriggersAndLayersItDoesNotCollideWith) {
    floor();
    block("Trigger", 1.0f, 3.0f).isTrigger = true;
    box("Glass", {0, 1.5f, 3.5f}, {10, 3, 1}).object().setLayer(4);
    FirstPersonController& c = walker();
    // Clears only layer 4's bit, so the floor still carries the body. The trigger spans z = 1 to 3
    // and the glass 3 to 4, both across the 5 m path.
    c.collisionLayers.value &= ~LayerTable::maskOf(4);
    seconds(2.0);
    EXPECT_NEAR(feetOf(c).z, 5.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::test
