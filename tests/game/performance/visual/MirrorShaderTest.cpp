/*
 * Checks a mirror that scrolls its picture with an input axis and can turn toward a target
 * rotation as the player comes near. onDevice builds the scene with the mirror asleep; a test then
 * sets the fields, the player's distance and the axis, and start() wakes the mirror so that the
 * following frames move it. The mirror finds the player through GamePlayHandler::Instance, and a
 * small memory class or a missing handler keeps it still. The expected shift in a frame is axis *
 * xOffsetSpeed * (1 - distance / XOffsetDistance) / 50.
 */
#include "game/performance/visual/MirrorShader.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/LogCapture.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/performance/PerformanceSettings.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/CaseName.h"

namespace game::test {
namespace {

// A mirror at the origin with a shared material, on a device of a chosen memory size, and a
// player that a gameplay handler (registered, not running) points at.
class MirrorShaderTest : public ::testing::Test {
  protected:
    // `shared` is declared after the runtime and would otherwise be released before it.
    ~MirrorShaderTest() override { runtime.reset(); }

    // Has to come first in a test: player, renderer and mirror are null until it runs, and the
    // objects they point to live in the runtime's scene.
    void onDevice(int memoryMB, bool withHandler = true) {
        engine::RuntimeConfig config;
        config.app.deviceMemoryMB = memoryMB;
        runtime = std::make_unique<engine::test::TestRuntime>(std::move(config));
        player = &runtime->scene().createObject("Player");
        if (withHandler) {
            // Inactive, so none of its start sequence runs; only its registration matters.
            engine::SceneObject& controller = runtime->scene().createObject("GamePlay");
            controller.setActive(false);
            auto* handler = controller.addComponent<GamePlayHandler>();
            handler->Player = player->ref();
            // Registered by hand, since a handler that does not wake cannot be relied on to do it.
            GamePlayHandler::Instance = engine::refTo(handler);
        }
        engine::SceneObject& surface = runtime->scene().createObject("Mirror");
        // Stays asleep until start(), so a test can still change the fields that the mirror reads
        // on waking.
        surface.setActive(false);
        renderer = surface.addComponent<engine::MeshRenderer>();
        renderer->setSharedMaterial(shared);
        mirror = surface.addComponent<MirrorShader>();
    }
    void start() { mirror->object().setActive(true); }
    // The mirror sits at the origin, so x alone is the distance.
    void playerAt(float distance) { player->transform().setPosition({distance, 0.0f, 0.0f}); }
    void strafe(float axis) { runtime->input().setAxis("Horizontal", axis); }
    // Reads the material the renderer draws with at the moment. That is the mirror's own copy once
    // the picture has moved, while `shared` remains the original.
    float pictureOffset() const {
        return renderer->sharedMaterial()->getTextureOffset("_MainTex").x;
    }

    engine::LogCapture quiet;
    std::unique_ptr<engine::test::TestRuntime> runtime;
    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>();
    engine::SceneObject* player = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    MirrorShader* mirror = nullptr;
};

TEST_F(MirrorShaderTest, StartsWithItsDefaults) {
    onDevice(8192);
    EXPECT_FLOAT_EQ(mirror->xOffsetSpeed, 1.0f);
    EXPECT_EQ(mirror->XOffsetDistance, 25);
    EXPECT_FALSE(mirror->RotateMirror);
    EXPECT_EQ(mirror->RotationDistance, 10);
    EXPECT_EQ(mirror->m_Horizontal, "Horizontal");
    EXPECT_FALSE(mirror->isInitialized);
}

struct DeviceCase {
    int memoryMB;
    bool moves;
};
void PrintTo(const DeviceCase& c, std::ostream* os) {
    *os << c.memoryMB << " MB: " << (c.moves ? "the mirror moves" : "the mirror stays still");
}

class MirrorDeviceTest : public MirrorShaderTest,
                         public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(MirrorDeviceTest, SmallDevicesGetAStillMirror) {
    onDevice(GetParam().memoryMB);
    mirror->RotateMirror = true;
    mirror->TargetRotation = {0.0f, 90.0f, 0.0f};
    playerAt(5.0f);
    strafe(1.0f);
    start();
    runtime->frames(3);

    EXPECT_EQ(mirror->enabled(), GetParam().moves);
    EXPECT_EQ(mirror->isInitialized, GetParam().moves);
    if (GetParam().moves) {
        // Three frames of (1 - 5 / 25) / 50 = 0.016 each give 0.048.
        EXPECT_NEAR(pictureOffset(), 3 * (1.0f - 5.0f / 25.0f) / 50.0f, 1e-6f);
        // Distance 5 of RotationDistance 10 gives a blend of one half, so 45 of the 90 degrees.
        // Three frames do not add up, because the blend starts from InitRotation and not from the
        // current rotation.
        EXPECT_NEAR(mirror->transform().localEulerAngles().y, 45.0f, 1e-3f);
    } else {
        EXPECT_FLOAT_EQ(pictureOffset(), 0.0f);
        // A still mirror must not cost a material copy.
        EXPECT_FALSE(renderer->hasOwnMaterial());
        // Two unit quaternions with a dot product of 1 are the same rotation.
        EXPECT_NEAR(glm::dot(mirror->transform().localRotation(), engine::kIdentityRotation), 1.0f,
                    1e-6f);
    }
}

// 4096 MB is the largest size of memory class 3 and 4097 MB the smallest of class 4, so movement
// starts at class 4.
INSTANTIATE_TEST_SUITE_P(MemoryClasses, MirrorDeviceTest,
                         ::testing::Values(DeviceCase{1024, false}, DeviceCase{4096, false},
                                           DeviceCase{4097, true}, DeviceCase{16384, true}),
                         [](const auto& info) {
                             return engine::test::caseNameOf(info.param.memoryMB, "MB");
                         });

TEST_F(MirrorShaderTest, WithoutAGameplayHandlerItStaysStill) {
    onDevice(8192, false);
    playerAt(5.0f);
    strafe(1.0f);
    start();
    runtime->frames(5);
    // Unlike on a small device, the component stays enabled; it just does not initialize.
    EXPECT_TRUE(mirror->enabled());
    EXPECT_FALSE(mirror->isInitialized);
    EXPECT_FLOAT_EQ(mirror->texOffset, 0.0f);
    EXPECT_FLOAT_EQ(pictureOffset(), 0.0f);
}

TEST_F(MirrorShaderTest, TheShiftIsPerFrameOnTheMirrorsOwnMaterial) {
    onDevice(8192);
    mirror->xOffsetSpeed = 2.0f;
    playerAt(10.0f);
    strafe(-0.5f);
    start();
    runtime->frames(1);
    // -0.5 * 2 * (0.6 / 50) = -0.012 a frame.
    const float step = -0.5f * 2.0f * ((1.0f - 10.0f / 25.0f) / 50.0f);
    EXPECT_NEAR(mirror->texOffset, step, 1e-6f);
    EXPECT_NEAR(mirror->distanceFromPlayer, 10.0f, 1e-5f);

    // A slower frame shifts by just as much: the step does not scale with frame time.
    runtime->rt().runFrame(0.1);
    EXPECT_NEAR(mirror->texOffset, 2 * step, 1e-6f);
    EXPECT_NEAR(pictureOffset(), 2 * step, 1e-6f);
    EXPECT_FLOAT_EQ(renderer->sharedMaterial()->getTextureOffset("_MainTex").y, 0.0f);
    EXPECT_TRUE(renderer->hasOwnMaterial());
    EXPECT_FLOAT_EQ(shared->getTextureOffset("_MainTex").x, 0.0f);  // others keep theirs

    // With the axis at rest the offset stays where it is and does not return to 0.
    strafe(0.0f);
    runtime->frames(4);
    EXPECT_NEAR(mirror->texOffset, 2 * step, 1e-6f);
}

struct DistanceCase {
    float distance;
    float perFrame;  // with the axis at 1
};
void PrintTo(const DistanceCase& c, std::ostream* os) {
    *os << "player at " << c.distance << " m: shifts " << c.perFrame << " a frame";
}

class MirrorDistanceTest : public MirrorShaderTest,
                           public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(MirrorDistanceTest, TheShiftTurnsAroundBeyondXOffsetDistance) {
    onDevice(8192);
    playerAt(GetParam().distance);
    strafe(1.0f);
    start();
    runtime->frames(1);
    EXPECT_NEAR(mirror->texOffset, GetParam().perFrame, 1e-6f);
}

// The factor falls from 1 / 50 at distance 0 to 0 at 25 and then turns negative. It is not
// clamped: 50 gives -0.02 and 100 gives (1 - 4) / 50 = -0.06.
INSTANTIATE_TEST_SUITE_P(Distances, MirrorDistanceTest,
                         ::testing::Values(DistanceCase{0.0f, 0.02f}, DistanceCase{5.0f, 0.016f},
                                           DistanceCase{25.0f, 0.0f}, DistanceCase{50.0f, -0.02f},
                                           DistanceCase{100.0f, -0.06f}),
                         [](const auto& info) {
                             return engine::test::caseNameOf("At", info.param.distance, "m");
                         });

TEST_F(MirrorShaderTest, TurnsByTheBlendOfItsRotationsOnlyWhenClose) {
    onDevice(8192);
    mirror->RotateMirror = true;
    mirror->InitRotation = {0.0f, 10.0f, 0.0f};
    mirror->TargetRotation = {0.0f, 70.0f, 0.0f};
    // A yaw that matches neither rotation, so an untouched mirror can be told from one set to
    // InitRotation.
    mirror->transform().setLocalEulerAngles({0.0f, 200.0f, 0.0f});
    playerAt(12.0f);
    start();
    runtime->frames(2);
    EXPECT_NEAR(mirror->transform().localEulerAngles().y, 200.0f, 1e-3f);  // too far: untouched

    // The blend is 1 - 7.5 / 10 = 0.25.
    playerAt(7.5f);  // a quarter of the way in
    runtime->frames(1);
    // Normalised blend of the quaternions at 0.25 (close to, not exactly, 25 % of the angle).
    const engine::Quat a = engine::quatFromEulerDegrees({0, 10, 0});
    const engine::Quat b = engine::quatFromEulerDegrees({0, 70, 0});
    const engine::Quat expected = glm::normalize(a * 0.75f + b * 0.25f);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(mirror->transform().localRotation(), expected)), 1.0f, 1e-6f);
    // An even quarter of the angle would be 10 + 0.25 * 60 = 25 degrees; the normalised blend
    // falls a little short, at about 24.7.
    EXPECT_NEAR(mirror->transform().localEulerAngles().y, 24.9f, 0.2f);

    playerAt(0.0f);
    runtime->frames(1);
    EXPECT_NEAR(mirror->transform().localEulerAngles().y, 70.0f, 1e-3f);
}

// From 350 to 10 degrees the short way is 20 degrees across 0, so halfway is 0, while the long way
// would pass 180. The two quaternions have a negative dot product, so one needs its sign flipped
// before they are blended.
TEST_F(MirrorShaderTest, BlendsTheShortWayRound) {
    onDevice(8192);
    mirror->RotateMirror = true;
    mirror->InitRotation = {0.0f, 350.0f, 0.0f};
    mirror->TargetRotation = {0.0f, 10.0f, 0.0f};
    playerAt(5.0f);
    start();
    runtime->frames(1);
    const float yaw = mirror->transform().localEulerAngles().y;
    // The yaw may come out just above 0 or just below 360, so it is brought into the range around
    // 0 before comparing.
    EXPECT_NEAR(yaw < 180.0f ? yaw : yaw - 360.0f, 0.0f, 1e-3f);
}

TEST_F(MirrorShaderTest, AMirrorWithoutARendererStillTurns) {
    onDevice(8192);
    // Uses a second object, while the fixture's own mirror stays asleep and cannot add to the
    // result.
    engine::SceneObject& bare = runtime->scene().createObject("Bare mirror");
    bare.setActive(false);
    auto* plain = bare.addComponent<MirrorShader>();
    plain->RotateMirror = true;
    plain->TargetRotation = {0.0f, 90.0f, 0.0f};
    playerAt(5.0f);
    strafe(1.0f);
    bare.setActive(true);
    runtime->frames(1);
    EXPECT_TRUE(quiet.contains(engine::LogLevel::Warning, "no MeshRenderer"));
    // The offset is still counted, 0.016 for one frame at distance 5, though there is no material
    // to show it on.
    EXPECT_NEAR(plain->texOffset, 0.016f, 1e-6f);
    EXPECT_NEAR(bare.transform().localEulerAngles().y, 45.0f, 1e-3f);
}

// The two axes pull in opposite directions, so the sign tells which one was read: -1 at distance 0
// gives -0.02, and "Horizontal" would give 0.02.
TEST_F(MirrorShaderTest, ReadsTheAxisItIsGiven) {
    onDevice(8192);
    mirror->m_Horizontal = "Mirror Axis";
    playerAt(0.0f);
    strafe(1.0f);
    runtime->input().setAxis("Mirror Axis", -1.0f);
    start();
    runtime->frames(1);
    EXPECT_NEAR(mirror->texOffset, -0.02f, 1e-6f);
}

}  // namespace
}  // namespace game::test
