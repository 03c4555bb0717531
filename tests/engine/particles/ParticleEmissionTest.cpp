/*
 * Checks how many particles are born, when, where and with what values, and how gravity and
 * lifetime act on them afterwards. Tests set fields on the fixture's quiet system, then either
 * call `play()` and let frames drive the emission, or call `emit(n)` to get particles without a
 * running rate. Expected counts come from simulated time, with 60 frames to a second.
 * Repeatability is tested by snapshotting whole particle lists and comparing them exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/engine/particles/ParticleTestSupport.h"
#include "tests/support/CaseName.h"

namespace engine::test {
namespace {

class ParticleEmission : public ParticleTest {};

TEST_F(ParticleEmission, RateEmitsEvenlySpacedParticlesWhateverTheFrameTime) {
    system->emission.rateOverTime = 45.0f;
    system->play();
    rt.frames(60);
    // Particles live 5 s here, so none has died and the count equals the births: 45 after 1 s,
    // 67.5 after 1.5 s. The tolerance of one allows for a birth that falls right at the edge of a
    // frame.
    EXPECT_NEAR(static_cast<double>(system->particleCount()), 45.0, 1.0);
    rt.frames(30);
    EXPECT_NEAR(static_cast<double>(system->particleCount()), 67.5, 1.0);

    // Born between frames, so ages step by exactly 1/45 s although frames are 1/60 s apart:
    // a jet does not come out in clumps.
    std::vector<float> ages;
    for (const Particle& p : system->particles())
        ages.push_back(p.age);
    // Sorted so that neighbours are consecutive births; the test then does not depend on the order
    // in which the system stores its particles.
    std::sort(ages.begin(), ages.end());
    for (std::size_t i = 1; i < ages.size(); ++i)
        EXPECT_NEAR(ages[i] - ages[i - 1], 1.0f / 45.0f, 1e-4f) << i;
    // And each has travelled its age at 10 m/s.
    for (const Particle& p : system->particles())
        EXPECT_NEAR(p.position.z, 10.0f * p.age, 1e-3f);
}

// The particles of a three-second run of a spraying cone with random start values.
std::vector<Particle> sprayRun(std::uint32_t seed) {
    TestRuntime rt;
    auto* s = rt.scene().createObject("Spray").addComponent<ParticleSystem>();
    s->randomSeed = seed;
    s->emission.rateOverTime = 50.0f;
    s->main.startSpeed = FloatRange(2.0f, 6.0f);
    s->main.startSize = FloatRange(0.1f, 0.3f);
    s->main.startLifetime = FloatRange(1.0f, 2.0f);
    s->main.gravityModifier = 0.5f;
    // Three seconds at 50 per second gives about 150 births, and lifetimes of 1 to 2 s mean that
    // the older ones have already died by the end.
    rt.frames(180);  // plays on awake
    // Returned by value because the runtime, and the system with it, is destroyed when this
    // function ends.
    return s->particles();
}

// Compares exactly and index by index, so the same particles in another order count as different.
// There is no tolerance: a repeated run must do the same arithmetic in the same order.
bool sameParticles(const std::vector<Particle>& a, const std::vector<Particle>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].position != b[i].position || a[i].velocity != b[i].velocity ||
            a[i].size != b[i].size || a[i].lifetime != b[i].lifetime || a[i].age != b[i].age)
            return false;
    }
    return true;
}

TEST_F(ParticleEmission, SameSeedGivesTheSameParticlesAndAnotherSeedDoesNot) {
    const std::vector<Particle> first = sprayRun(42);
    // Keeps the comparison from passing on empty lists. Every particle lives at least 1 s, so
    // roughly the last 50 births are still there.
    ASSERT_GT(first.size(), 40u);
    EXPECT_TRUE(sameParticles(first, sprayRun(42)));
    EXPECT_FALSE(sameParticles(first, sprayRun(43)));
}

TEST_F(ParticleEmission, PlayingAgainRepeatsTheRunExactly) {
    system->emission.rateOverTime = 20.0f;
    system->shape.enabled = true;
    system->main.startSpeed = FloatRange(1.0f, 9.0f);
    system->play();
    rt.frames(30);
    // A copy, since the stop below empties the system. Half a second at 20 per second yields about
    // ten particles, each with a random speed and direction to reproduce.
    const std::vector<Particle> first = system->particles();
    // Clearing matters: with a 5 s lifetime the first run's particles would otherwise still be in
    // the list beside the second run's.
    system->stop(false, StopBehavior::StopEmittingAndClear);
    system->play();
    rt.frames(30);
    EXPECT_TRUE(sameParticles(first, system->particles()));
}

TEST_F(ParticleEmission, ConeDirectionsStayWithinTheAngleAroundTheObjectsForward) {
    nozzle.transform().setLocalPosition({1, 2, 3});
    nozzle.transform().setLocalEulerAngles({0, 90, 0});  // forward is now +X
    system->shape.enabled = true;
    system->shape.angle = 20.0f;
    system->shape.radius = 0.5f;
    // No frame runs after this, so the positions and velocities checked below are those at birth.
    system->emit(400);
    ASSERT_EQ(system->particleCount(), 400u);

    const Vec3 forward = nozzle.transform().forward();
    const Vec3 origin = nozzle.transform().position();
    float widest = 0.0f;
    float farthest = 0.0f;
    for (const Particle& p : system->particles()) {
        const float angle = degreesBetween(p.velocity, forward);
        EXPECT_LE(angle, 20.0f + 1e-3f);
        EXPECT_NEAR(glm::length(p.velocity), 10.0f, 1e-4f);
        widest = std::max(widest, angle);
        // Born on the cone's base: a disc across the forward axis.
        const Vec3 offset = p.position - origin;
        EXPECT_NEAR(glm::dot(offset, forward), 0.0f, 1e-5f);
        EXPECT_LE(glm::length(offset), 0.5f + 1e-5f);
        farthest = std::max(farthest, glm::length(offset));
    }
    // The whole cone is used, not just its axis.
    EXPECT_GT(widest, 18.0f);
    // The upper bounds alone would also pass if every particle started at the centre; this one
    // demands births close to the 0.5 rim.
    EXPECT_GT(farthest, 0.45f);
}

TEST_F(ParticleEmission, BurstsFireAtTheirTimesOncePerCycle) {
    system->main.duration = 1.0f;
    // Ten particles at 0.5 s and again 0.25 s later, so at 0.5 and 0.75 s of each 1 s cycle, then
    // at 1.5 and 1.75 s. The counts are read at 0.4, 0.6, 0.8 and 1.6 s, well away from those
    // moments, so a rounding error of one frame cannot change them.
    system->emission.bursts = {ParticleBurst{0.5f, 10, 2, 0.25f, 1.0f}};
    system->play();
    rt.frames(24);  // 0.4 s
    EXPECT_EQ(system->particleCount(), 0u);
    rt.frames(12);  // 0.6 s
    EXPECT_EQ(system->particleCount(), 10u);
    rt.frames(12);  // 0.8 s
    EXPECT_EQ(system->particleCount(), 20u);
    rt.frames(48);  // 1.6 s: the next cycle's first repetition
    EXPECT_EQ(system->particleCount(), 30u);
}

TEST_F(ParticleEmission, MaxParticlesCapsTheLivingAndBirthsResumeAsTheyDie) {
    // Ten births a frame reach the cap of 20 within about two frames. The first check comes at
    // 10/60 = 0.17 s, before the 0.25 s lifetime has ended for any particle, so the cap alone
    // holds the count.
    system->emission.rateOverTime = 600.0f;
    system->main.maxParticles = 20;
    system->main.startLifetime = 0.25f;
    system->play();
    rt.frames(10);
    EXPECT_EQ(system->particleCount(), 20u);
    rt.frames(30);  // the first twenty died long ago; new ones took their place
    EXPECT_EQ(system->particleCount(), 20u);
    for (const Particle& p : system->particles())
        EXPECT_LT(p.age, 0.25f);
}

struct GravityCase {
    float modifier;
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as `GravityCase`.
void PrintTo(const GravityCase& c, std::ostream* os) {
    *os << "gravity modifier " << c.modifier;
}

class ParticleGravity : public ParticleTest, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(ParticleGravity, PullsDownByTheModifierTimesNinePointEightOne) {
    system->main.gravityModifier = GetParam().modifier;
    system->emit(1);
    rt.frames(60);
    const Particle& p = system->particles().at(0);
    const float g = 9.81f * GetParam().modifier;
    // Velocity first, then position, each 1/60 s step: y = -g h² n(n + 1) / 2.
    const float h = 1.0f / 60.0f;
    EXPECT_NEAR(p.velocity.y, -g, 1e-3f);
    // With n = 60 the sum is g * 1830 / 3600, or 4.987 m for a modifier of 1. The continuous
    // formula g t² / 2 gives 4.905 m, far outside the tolerance, so swapping the order of the two
    // updates or changing the step breaks this check.
    EXPECT_NEAR(p.position.y, -g * h * h * 60.0f * 61.0f / 2.0f, 1e-3f);
    EXPECT_NEAR(p.position.z, 10.0f, 1e-3f);  // across, it keeps its speed
}

// Zero must leave the path straight, and the negative modifier must make the particle rise.
INSTANTIATE_TEST_SUITE_P(Modifiers, ParticleGravity,
                         ::testing::Values(GravityCase{0.0f}, GravityCase{1.0f}, GravityCase{0.5f},
                                           GravityCase{-1.0f}),
                         engine::test::NameFromPrint{});

TEST_F(ParticleEmission, ParticlesDieAtTheEndOfTheirLifetime) {
    system->main.startLifetime = 0.5f;
    system->emit(3);
    // A lifetime of 0.5 s is 30 frames. The checks are made after 29 and 31 frames because summed
    // 1/60 s steps may land just below or just above 0.5 on the 30th.
    rt.frames(29);
    EXPECT_EQ(system->particleCount(), 3u);
    EXPECT_NEAR(system->particles()[0].normalizedAge(), 29.0f / 30.0f, 1e-4f);
    rt.frames(2);
    EXPECT_EQ(system->particleCount(), 0u);
}

}  // namespace
}  // namespace engine::test
