/*
 * Checks that the spray's paint opacity follows the pressure of its latest particle hit. Hits are
 * handed straight to the painter, with no particles simulated; the painter turns the distance into
 * a pressure, and the fade copies it to the sphere painter's opacity on the next frame. So each
 * test runs one frame to start the components, reports its hits, and runs another before reading
 * the result.
 */
#include <gtest/gtest.h>

#include "engine/particles/ParticleCollision.h"
#include "engine/physics/BoxCollider.h"
#include "game/washing/Paint3D_HitParticleFade.h"
#include "paint/HitParticlesPainter.h"
#include "paint/Paintable.h"
#include "paint/SpherePainter.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/CaseName.h"

namespace {

// The game classes under test.
using namespace game;

using engine::test::TestRuntime;

// A spray emitter at the origin with a hit painter (pressure 0 at 0.5 m, full at 2.5 m) and a
// fade, and a paintable wall its particles hit.
struct Emitter {
    explicit Emitter(TestRuntime& rt, bool shouldFade, paint::PressureMode mode) {
        auto& wall = rt.scene().createObject("Wall");
        wall.addComponent<paint::Paintable>();
        collider = wall.addComponent<engine::BoxCollider>();
        auto& emitter = rt.scene().createObject("Jet");
        // Kept inactive until pressure range, opacity and shouldFade are set, so that no component
        // starts with default values.
        emitter.setActive(false);
        painter = emitter.addComponent<paint::HitParticlesPainter>();
        painter->pressureMode = mode;
        painter->pressureMinDistance = 0.5f;
        painter->pressureMaxDistance = 2.5f;
        // Nothing here adds a SpherePainter: it comes along with the HitParticlesPainter, so it
        // can be fetched only after that one is added.
        sphere = emitter.getComponent<paint::SpherePainter>();
        // None of the pressures used in these tests gives 0.7, so an opacity that was touched
        // shows.
        sphere->opacity = 0.7f;
        fade = emitter.addComponent<Paint3D_HitParticleFade>();
        fade->shouldFade = shouldFade;
        emitter.setActive(true);
    }
    // The emitter sits at the origin, so the z of the hit point is its distance.
    void hitAt(float distance) const {
        engine::ParticleCollision c;
        c.hit.collider = collider;
        c.hit.point = {0.0f, 0.0f, distance};
        painter->onParticleCollision(c);
    }

    engine::Collider* collider = nullptr;
    paint::HitParticlesPainter* painter = nullptr;
    paint::SpherePainter* sphere = nullptr;
    Paint3D_HitParticleFade* fade = nullptr;
};

// The expected opacity serves for the pressure as well, since the fade passes it on unscaled.
struct FadeCase {
    paint::PressureMode mode;
    float distance;
    float opacity;
};
void PrintTo(const FadeCase& c, std::ostream* os) {
    *os << engine::test::enumName(c.mode) << " pressure, hit at " << c.distance << " m: opacity "
        << c.opacity;
}

class HitParticleFadeTest : public ::testing::TestWithParam<FadeCase> {};

TEST_P(HitParticleFadeTest, OpacityFollowsTheLatestHitPressure) {
    const FadeCase c = GetParam();
    TestRuntime rt;
    Emitter e(rt, true, c.mode);
    rt.frames(1);
    e.hitAt(c.distance);
    rt.frames(1);
    EXPECT_FLOAT_EQ(e.fade->hitPressure, c.opacity);
    EXPECT_FLOAT_EQ(e.sphere->opacity, c.opacity);
}

// Pressure is the distance's place in the range: (1.5 - 0.5) / (2.5 - 0.5) = 0.5. At 0.2 m it
// would be -0.15 and at 4 m 1.75, which are held to 0 and 1.
INSTANTIATE_TEST_SUITE_P(Pressures, HitParticleFadeTest,
                         ::testing::Values(FadeCase{paint::PressureMode::Distance, 1.5f, 0.5f},
                                           FadeCase{paint::PressureMode::Distance, 0.2f, 0.0f},
                                           FadeCase{paint::PressureMode::Distance, 4.0f, 1.0f},
                                           // Any other mode reads no pressure: nothing erased.
                                           FadeCase{paint::PressureMode::Constant, 1.5f, 0.0f}),
                         [](const auto& info) {
                             return engine::test::caseNameOf(info.param.mode, "at",
                                                             info.param.distance);
                         });

TEST(HitParticleFadeSwitchTest, WithoutFadeTheOpacityIsNeverChanged) {
    TestRuntime rt;
    Emitter e(rt, false, paint::PressureMode::Distance);
    rt.frames(1);
    // With shouldFade off the component has switched itself off by the end of the first frame, so
    // the later hit finds nothing that would write the opacity.
    EXPECT_FALSE(e.fade->enabled());
    e.hitAt(1.5f);
    rt.frames(5);
    EXPECT_FLOAT_EQ(e.sphere->opacity, 0.7f);
}

TEST(HitParticleFadeSwitchTest, TheLatestHitOfAFrameWins) {
    TestRuntime rt;
    Emitter e(rt, true, paint::PressureMode::Distance);
    rt.frames(1);
    // The hits give 1 and then 0.25. Keeping the first or the strongest would leave 1, and
    // averaging 0.625, so only the last one wins with 0.25.
    e.hitAt(4.0f);
    e.hitAt(1.0f);
    rt.frames(1);
    EXPECT_FLOAT_EQ(e.sphere->opacity, 0.25f);
}

}  // namespace
