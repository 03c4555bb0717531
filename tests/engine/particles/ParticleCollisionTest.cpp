/*
 * Checks what particles do when they meet a surface: the hit they report, how they bounce or die,
 * who hears of it, and which sub-emitters fire. The jet moves at 10 m/s, or 1/6 m per 1/60 s
 * frame, and most expected numbers follow from that. Tests set up the system, emit by hand or play
 * it, step frames, then read the HitRecorder on the nozzle and the particles still alive. The
 * sub-emitter fixture builds on the collision one, and the chance test sets up its own runtimes so
 * that two runs can be compared.
 */
#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <vector>

#include "engine/core/GuardedCall.h"
#include "engine/services/LogCapture.h"
#include "tests/engine/particles/ParticleTestSupport.h"
#include "tests/support/CaseName.h"

namespace engine::test {
namespace {

// A jet straight down from 1 m onto the floor plane y = 0.
class ParticleCollisions : public ParticleTest {
  protected:
    void SetUp() override {
        aimDown(1.0f);
        system->collision.enabled = true;
        // The recorder must sit on the nozzle, because collision messages reach only receivers on
        // the emitter's own object.
        recorder = nozzle.addComponent<HitRecorder>();
    }

    // Returns false if the hits have not come within maxFrames. Several particles can land in one
    // frame, so there may be more hits than asked for; compare against hits.size(), not count.
    bool runUntilHits(std::size_t count, int maxFrames = 600) {
        return rt.driver().runUntil([&] { return recorder->hits.size() >= count; }, maxFrames);
    }

    HitRecorder* recorder = nullptr;
};

TEST_F(ParticleCollisions, AJetAtAPlaneReportsWhereEachParticleHit) {
    system->emission.rateOverTime = 30.0f;
    system->play();
    ASSERT_TRUE(runUntilHits(20));
    EXPECT_EQ(plane.lastTriggers, QueryTriggers::Ignore);
    for (const ParticleCollision& hit : recorder->hits) {
        EXPECT_EQ(hit.system, system);
        EXPECT_NEAR(hit.hit.point.x, 0.0f, 1e-5f);
        EXPECT_NEAR(hit.hit.point.y, 0.0f, 1e-5f);
        EXPECT_NEAR(hit.hit.point.z, 0.0f, 1e-5f);
        EXPECT_EQ(hit.hit.normal, Vec3(0, 1, 0));
        // The centre stops one radius (size 0.1 / 2) above the surface.
        EXPECT_NEAR(hit.position.y, 0.05f, 1e-4f);
        // This is the velocity on arrival, before any bounce is applied.
        EXPECT_NEAR(hit.velocity.y, -10.0f, 1e-4f);
    }
    // lifetimeLoss 1: every particle dies at its first hit, so only those in flight live.
    for (const Particle& p : system->particles())
        EXPECT_GT(p.position.y, 0.05f);
    // The centre has 0.95 m to fall, which takes six frames. At 30 per second a particle is born
    // every second frame, so about three are in flight, and four allows for the edges.
    EXPECT_LE(system->particleCount(), 4u);
}

TEST_F(ParticleCollisions, TheRayReachesOneRadiusPastTheStep) {
    // From 0.2 m a particle's centre never reaches the floor within one 1/6 m step, but its
    // surface does.
    aimDown(0.2f);
    system->main.startSize = 0.2f;  // radius 0.1
    system->emit(1);
    // The step ends with the centre at 0.2 - 0.167 = 0.033 m, still above the floor, but the ray
    // is 0.167 + 0.1 = 0.267 m long and reaches it.
    rt.frames(1);
    ASSERT_EQ(recorder->hits.size(), 1u);
    EXPECT_NEAR(recorder->hits[0].position.y, 0.1f, 1e-4f);
}

TEST_F(ParticleCollisions, OnlyTheLayersInCollidesWithAreHit) {
    plane.layer = 4;
    // Every layer but the plane's own.
    system->collision.collidesWith = LayerMask{~(1u << 4)};
    system->emit(1);
    // Twelve steps cover 2 m, twice the drop to the floor, so a missed plane leaves the particle
    // near y = -1.
    rt.frames(12);
    EXPECT_TRUE(recorder->hits.empty());
    EXPECT_LT(system->particles().at(0).position.y, -0.5f);  // fell through

    system->collision.collidesWith = LayerMask{1u << 4};
    aimDown(1.0f);
    // Removes the particle already below the floor, so the single hit expected next belongs to the
    // new one.
    system->clear();
    system->emit(1);
    rt.frames(12);
    EXPECT_EQ(recorder->hits.size(), 1u);
}

// One row of settings with the outcome expected from them. For this head-on hit at 10 m/s, upSpeed
// is 10 * bounce * (1 - dampen): bounce 1 with dampen 0.5 gives 5. It is not read when the
// particle dies.
struct ResponseCase {
    float lifetimeLoss;
    float bounce;
    float dampen;
    bool survives;
    float upSpeed;  // after the hit
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ResponseCase.
void PrintTo(const ResponseCase& c, std::ostream* os) {
    *os << "lifetime loss " << c.lifetimeLoss << ", bounce " << c.bounce << ", dampen " << c.dampen
        << ": ";
    if (c.survives)
        *os << "comes back up at " << c.upSpeed << " m/s";
    else
        *os << "dies";
}

class ParticleCollisionResponse : public ParticleCollisions,
                                  public ::testing::WithParamInterface<ResponseCase> {};

TEST_P(ParticleCollisionResponse, LifetimeLossBounceAndDampenShapeWhatComesBack) {
    const ResponseCase& c = GetParam();
    system->collision.lifetimeLoss = c.lifetimeLoss;
    system->collision.bounce = c.bounce;
    system->collision.dampen = c.dampen;
    system->main.startLifetime = 2.0f;
    system->emit(1);
    // The run stops in the frame of the hit, so the particle is read below before it has moved
    // away again.
    ASSERT_TRUE(runUntilHits(1));
    // Must be an ASSERT: a wrong count would otherwise let particles()[0] read an empty list.
    ASSERT_EQ(system->particleCount(), c.survives ? 1u : 0u);
    if (!c.survives)
        return;
    const Particle& p = system->particles()[0];
    EXPECT_NEAR(p.velocity.y, c.upSpeed, 1e-3f);
    EXPECT_NEAR(p.position.y, 0.05f, 1e-4f);
    // Aged by its flight (six frames) and the share of its lifetime the hit took.
    EXPECT_NEAR(p.age, 6.0f / 60.0f + c.lifetimeLoss * 2.0f, 1e-4f);
}

// The loss is a share of the 2 s lifetime: 0.25 takes 0.5 s, so that particle is 0.1 + 0.5 = 0.6 s
// old after its hit, while a loss of 1 uses up the whole lifetime and kills it.
INSTANTIATE_TEST_SUITE_P(Cases, ParticleCollisionResponse,
                         ::testing::Values(ResponseCase{1.0f, 1.0f, 0.0f, false, 0.0f},
                                           ResponseCase{0.0f, 1.0f, 0.0f, true, 10.0f},
                                           ResponseCase{0.25f, 0.5f, 0.0f, true, 5.0f},
                                           ResponseCase{0.5f, 1.0f, 0.5f, true, 5.0f},
                                           ResponseCase{0.0f, 0.0f, 0.0f, true, 0.0f}),
                         [](const auto& info) {
                             // Test names must be unique within the suite; these three settings
                             // differ from row to row, so the expected results can be left out.
                             const ResponseCase& c = info.param;
                             return engine::test::caseNameOf("loss", c.lifetimeLoss, "bounce",
                                                             c.bounce, "dampen", c.dampen);
                         });

TEST_F(ParticleCollisions, EveryReceiverOnTheEmittersObjectHearsAndOthersDoNot) {
    auto* second = nozzle.addComponent<HitRecorder>();
    second->setEnabled(false);  // disabled receivers hear too
    auto* elsewhere = rt.scene().createObject("Bystander").addComponent<HitRecorder>();
    system->emit(3);
    // Ten frames outlast the six-frame flight, and each particle dies on its first hit, so three
    // particles give three hits.
    rt.frames(10);
    EXPECT_EQ(recorder->hits.size(), 3u);
    EXPECT_EQ(second->hits.size(), 3u);
    EXPECT_TRUE(elsewhere->hits.empty());
}

TEST_F(ParticleCollisions, AFailingReceiverIsLoggedAndTheOthersStillHear) {
    // The throwing receiver sits before a second recorder.
    auto* thrower = nozzle.addComponent<ThrowingReceiver>();
    auto* after = nozzle.addComponent<HitRecorder>();
    LogCapture log;
    system->emit(1);
    rt.frames(10);
    // A copy, because the log is cleared and filled again before the second comparison.
    const std::vector<LogEntry> reported = log.lines();
    EXPECT_EQ(reported,
              (std::vector<LogEntry>{
                  {LogLevel::Error,
                   "ThrowingReceiver.onParticleCollision on 'Nozzle' failed: nozzle jammed"}}));
    EXPECT_EQ(after->hits.size(), 1u);
    // The very line the components' guarded calls write for that failure.
    log.clear();
    logComponentFailure(*thrower, "onParticleCollision",
                        std::make_exception_ptr(std::runtime_error("nozzle jammed")));
    EXPECT_EQ(log.lines(), reported);
}

TEST_F(ParticleCollisions, CollisionMessagesCanBeTurnedOff) {
    system->collision.sendCollisionMessages = false;
    system->emit(2);
    rt.frames(10);
    EXPECT_TRUE(recorder->hits.empty());
    // With no messages to count, the deaths are the evidence that the hits still happened.
    EXPECT_EQ(system->particleCount(), 0u);  // they still hit and died
}

TEST_F(ParticleCollisions, WithCollisionsOffNoRaysAreCast) {
    system->collision.enabled = false;
    system->emit(2);
    rt.frames(10);
    EXPECT_EQ(plane.rays, 0);
    EXPECT_EQ(system->particleCount(), 2u);
}

// A jet whose hits make a child splash system emit.
class ParticleSubEmitters : public ParticleCollisions {
  protected:
    // The base SetUp has to run first: it aims the jet, turns collisions on and adds the recorder
    // that runUntilHits reads.
    void SetUp() override {
        ParticleCollisions::SetUp();
        splash.transform().setParent(&nozzle.transform());
        splashSystem = addSystem(splash);
        splashSystem->main.startSpeed = 0.0f;  // they stay where they were born
        // The long lifetime and the high cap keep splash particles from dying or being refused, so
        // the live count equals the number ever emitted.
        splashSystem->main.startLifetime = 100.0f;
        splashSystem->main.maxParticles = 100000;
        system->emission.rateOverTime = 120.0f;
        system->main.maxParticles = 100000;
    }

    // Sprays until `hits` collisions happened and returns how many splash particles came of
    // them (emitCount each).
    std::size_t splashesAfter(float probability, std::size_t hits, int emitCount = 1) {
        system->subEmitters = {ParticleSubEmitter{refTo(splashSystem), SubEmitterType::Collision,
                                                  probability, emitCount}};
        system->play();
        // EXPECT rather than ASSERT, since ASSERT returns without a value and this function has to
        // return one.
        EXPECT_TRUE(runUntilHits(hits, 6000));
        return splashSystem->particleCount();
    }

    // rt belongs to a base class and is already built when this initializer runs.
    SceneObject& splash = rt.scene().createObject("Splash");
    ParticleSystem* splashSystem = nullptr;
};

TEST_F(ParticleSubEmitters, CollisionSubEmittersEmitAtTheHitPoint) {
    const std::size_t made = splashesAfter(1.0f, 10, 2);
    // Two jet particles are born per frame, so the run may end with more than 10 hits; the
    // recorder has the true number.
    EXPECT_EQ(made, recorder->hits.size() * 2);
    for (const Particle& p : splashSystem->particles()) {
        // Splashes start at the contact point on the surface, not at the jet particle's centre
        // 0.05 m above it.
        EXPECT_NEAR(p.position.y, 0.0f, 1e-5f);
        EXPECT_NEAR(p.position.x, 0.0f, 1e-5f);
    }
    EXPECT_FALSE(splashSystem->isPlaying());  // emitting for its parent is not playing
}

TEST_F(ParticleSubEmitters, ProbabilityZeroNeverEmits) {
    EXPECT_EQ(splashesAfter(0.0f, 50), 0u);
}

TEST_F(ParticleSubEmitters, ProbabilityOneAlwaysEmits) {
    const std::size_t made = splashesAfter(1.0f, 50);
    EXPECT_EQ(made, recorder->hits.size());
}

TEST_F(ParticleSubEmitters, BirthAndDeathSubEmittersFollowTheParticlesLife) {
    SceneObject& trail = rt.scene().createObject("Trail");
    ParticleSystem* trailSystem = addSystem(trail);
    trailSystem->main.startSpeed = 0.0f;
    trailSystem->main.startLifetime = 100.0f;
    // The jet now falls through the floor, so age alone ends its particles.
    system->collision.enabled = false;
    system->main.startLifetime = 0.51f;  // dies in the 31st frame, after 30 steps of 1/6 m
    system->subEmitters = {ParticleSubEmitter{refTo(trailSystem), SubEmitterType::Birth, 1.0f, 1},
                           ParticleSubEmitter{refTo(splashSystem), SubEmitterType::Death, 1.0f, 3}};
    system->emit(2);
    rt.frames(1);
    // One birth particle for each of the two emitted; the deaths below give 2 * 3 = 6.
    EXPECT_EQ(trailSystem->particleCount(), 2u);
    EXPECT_EQ(splashSystem->particleCount(), 0u);
    for (const Particle& p : trailSystem->particles())
        EXPECT_NEAR(p.position.y, 1.0f, 1e-5f);  // where the jet was born
    rt.frames(40);
    EXPECT_EQ(splashSystem->particleCount(), 6u);
    // 30 steps of 1/6 m are 5 m, and 1 - 5 = -4.
    for (const Particle& p : splashSystem->particles())
        EXPECT_NEAR(p.position.y, -4.0f, 1e-3f);
}

struct ChanceRun {
    std::size_t hits = 0;
    std::size_t splashes = 0;
};

// A fresh runtime whose jet hits the floor until `wantedHits` collisions, each making a
// splash particle with probability 0.5.
ChanceRun sprayWithHalfChanceSplashes(std::size_t wantedHits) {
    // Declared before the runtime, which is handed a pointer to it, so that it is destroyed after
    // the runtime.
    PlaneQuery floor;
    TestRuntime rt;
    ParticleWorld::of(rt.rt()).setCollisionQuery(&floor);
    SceneObject& jet = rt.scene().createObject("Nozzle");
    jet.transform().setLocalPosition({0, 1, 0});
    // A quarter turn about X points the nozzle's forward axis straight down.
    jet.transform().setLocalEulerAngles({90, 0, 0});
    auto* heard = jet.addComponent<HitRecorder>();
    auto* source = jet.addComponent<ParticleSystem>();
    auto* splash = rt.scene().createObject("Splash").addComponent<ParticleSystem>();
    // The splash system must not start by itself, or its count would include particles that no hit
    // caused.
    splash->main.playOnAwake = false;
    splash->main.startLifetime = 100.0f;
    splash->main.maxParticles = 100000;
    source->main.startSpeed = 10.0f;
    source->emission.rateOverTime = 120.0f;
    source->main.maxParticles = 100000;
    source->collision.enabled = true;
    source->subEmitters = {ParticleSubEmitter{refTo(splash), SubEmitterType::Collision, 0.5f, 1}};
    // The result is not checked here; the caller asserts the hit count instead. At two particles
    // per frame, 400 hits need a little over 200 frames, far below the limit.
    rt.driver().runUntil([&] { return heard->hits.size() >= wantedHits; }, 6000);
    return ChanceRun{heard->hits.size(), splash->particleCount()};
}

TEST(ParticleSubEmitterChance, HalfEmitsForAboutHalfTheHitsTheSameWayEachRun) {
    const ChanceRun first = sprayWithHalfChanceSplashes(400);
    ASSERT_GE(first.hits, 400u);
    // For 400 hits the count must lie strictly between 160 and 240, around an expected 200.
    // Multiplying before dividing matters, as 4 / 10 alone is 0 in integers.
    EXPECT_GT(first.splashes, first.hits * 4 / 10) << first.splashes << " of " << first.hits;
    EXPECT_LT(first.splashes, first.hits * 6 / 10) << first.splashes << " of " << first.hits;
    // The fixed seed makes the same choices every run.
    const ChanceRun second = sprayWithHalfChanceSplashes(400);
    EXPECT_EQ(second.hits, first.hits);
    EXPECT_EQ(second.splashes, first.splashes);
}

}  // namespace
}  // namespace engine::test
