/*
 * Checks the playback states of a particle system: playing, emitting, stopped, cleared, frozen and
 * inactive, and how far play, stop and clear reach down the object hierarchy. `isPlaying()` and
 * `isEmitting()` are tested separately because they can differ while the last particles fly on.
 * Most expectations follow from counting frames against the emission rate and the lifetime. A
 * second fixture adds two child objects, one of which also serves as a sub-emitter.
 */
#include <gtest/gtest.h>

#include "tests/engine/particles/ParticleTestSupport.h"

namespace engine::test {
namespace {

class ParticlePlayback : public ParticleTest {
  protected:
    // Runs after the `ParticleTest` constructor and so overrides its zero rate and 5 s lifetime.
    // Sixty per second is about one birth a frame, and a particle lives 60 frames.
    void SetUp() override {
        system->emission.rateOverTime = 60.0f;
        system->main.startLifetime = 1.0f;
    }
};

TEST_F(ParticlePlayback, PlaysOnAwakeUnlessToldNot) {
    SceneObject& other = rt.scene().createObject("Other");
    // Added directly rather than through `addSystem()`, which would switch `playOnAwake` off.
    auto* awake = other.addComponent<ParticleSystem>();
    EXPECT_TRUE(awake->main.playOnAwake);
    rt.frames(1);
    EXPECT_TRUE(awake->isPlaying());
    EXPECT_FALSE(system->isPlaying());
    // Scene-bound events reach it by name.
    EXPECT_TRUE(system->call("Play"));
    EXPECT_TRUE(system->isPlaying());
    EXPECT_TRUE(system->call("Stop"));
    EXPECT_FALSE(system->isPlaying());
}

TEST_F(ParticlePlayback, StopEmittingAndClearRemovesEveryParticleAtOnce) {
    system->play();
    rt.frames(20);
    ASSERT_GT(system->particleCount(), 10u);
    system->stop(false, StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_FALSE(system->isEmitting());
    // A few more frames show that emission has really ended and that the count was not just zero
    // for a moment.
    rt.frames(5);
    EXPECT_EQ(system->particleCount(), 0u);
}

TEST_F(ParticlePlayback, StopEmittingLetsTheParticlesFlyOnUntilTheyDie) {
    // Pins the numeric values, so reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(StopBehavior::StopEmittingAndClear), 0);
    EXPECT_EQ(static_cast<int>(StopBehavior::StopEmitting), 1);
    system->play();
    rt.frames(20);
    const std::size_t count = system->particleCount();
    const float lead = system->particles().front().position.z;
    system->stop();  // StopEmitting is the default
    EXPECT_FALSE(system->isPlaying());
    EXPECT_FALSE(system->isEmitting());
    EXPECT_EQ(system->particleCount(), count);
    rt.frames(10);
    EXPECT_EQ(system->particleCount(), count);  // none born, none dead yet
    // With no births or deaths since the stop, the front element is still the same particle. Ten
    // frames at 10 m/s carry it 1.67 m further.
    EXPECT_NEAR(system->particles().front().position.z, lead + 10.0f * 10.0f / 60.0f, 1e-3f);
    // Seventy frames after the stop, even the youngest particle is older than its 1 s lifetime.
    rt.frames(60);
    EXPECT_EQ(system->particleCount(), 0u);
}

TEST_F(ParticlePlayback, ANonLoopingSystemStopsEmittingAtItsEndAndPlayingWhenItsParticlesDie) {
    system->main.looping = false;
    system->main.duration = 0.5f;
    system->main.startLifetime = 0.25f;
    system->play();
    // The 0.5 s duration ends at frame 30, so emission is checked one frame before and one frame
    // after it.
    rt.frames(29);
    EXPECT_TRUE(system->isEmitting());
    rt.frames(2);
    EXPECT_FALSE(system->isEmitting());
    // Running out differs from `stop()`: the system still counts as playing while particles are
    // alive, whereas an explicit stop ends playing at once.
    EXPECT_TRUE(system->isPlaying());
    // The survivors are the births of the last 0.25 s: 60 * 0.25 = 15. Sixteen more frames outlast
    // their 15-frame lifetime.
    EXPECT_NEAR(static_cast<double>(system->particleCount()), 15.0, 1.0);
    rt.frames(16);
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_FALSE(system->isPlaying());
}

TEST_F(ParticlePlayback, TimeScaleZeroFreezesEverything) {
    system->play();
    rt.frames(10);
    const std::vector<Particle> before = system->particles();
    const double cycleTime = system->time();
    rt->time().setTimeScale(0.0);
    rt.frames(30);
    // An assertion rather than an expectation, because the loop below indexes both lists by the
    // old size.
    ASSERT_EQ(system->particleCount(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(system->particles()[i].position, before[i].position);
        EXPECT_EQ(system->particles()[i].age, before[i].age);
    }
    EXPECT_EQ(system->time(), cycleTime);
    rt->time().setTimeScale(1.0);
    rt.frames(1);
    EXPECT_GT(system->particleCount(), before.size());
}

TEST_F(ParticlePlayback, AnInactiveSystemIsNotStepped) {
    system->play();
    rt.frames(10);
    const std::size_t count = system->particleCount();
    nozzle.setActive(false);
    // The nozzle's system is the sole one in this runtime, so zero means that deactivating the
    // object took it out of the world's list. Its particles stay, neither ageing nor growing in
    // number.
    EXPECT_EQ(ParticleWorld::of(rt.rt()).systemCount(), 0u);
    rt.frames(10);
    EXPECT_EQ(system->particleCount(), count);
    nozzle.setActive(true);
    // Emission goes on after reactivation without another `play()`.
    rt.frames(1);
    EXPECT_GT(system->particleCount(), count);
}

TEST_F(ParticlePlayback, LocalSpaceParticlesMoveWithTheEmitterAndWorldSpaceOnesDoNot) {
    SceneObject& other = rt.scene().createObject("Other");
    ParticleSystem* local = addSystem(other);
    local->main.simulationSpace = ParticleSimulationSpace::Local;
    // With no speed of their own, the particles can change position just by following their
    // emitter.
    local->main.startSpeed = 0.0f;
    system->main.startSpeed = 0.0f;
    local->emit(1);
    system->emit(1);
    rt.frames(1);
    other.transform().setLocalPosition({5, 0, 0});
    nozzle.transform().setLocalPosition({5, 0, 0});
    rt.frames(1);
    // `particles()` gives the moved position for the local system too, so a reader need not add
    // the emitter's transform.
    EXPECT_NEAR(local->particles().at(0).position.x, 5.0f, 1e-5f);
    EXPECT_NEAR(system->particles().at(0).position.x, 0.0f, 1e-5f);
}

// A parent with a plain child system and a child that is its sub-emitter.
class ParticleChildren : public ParticleTest {
  protected:
    // The child objects already exist here, because member initialisers run before this body and
    // the base class has set up the runtime and nozzle before them.
    ParticleChildren() {
        mist.transform().setParent(&nozzle.transform());
        splash.transform().setParent(&nozzle.transform());
        mistSystem = addSystem(mist);
        splashSystem = addSystem(splash);
        // The sub-emitter gets a rate as well, so it would be able to emit if a call wrongly
        // started it.
        for (ParticleSystem* s : {system, mistSystem, splashSystem})
            s->emission.rateOverTime = 30.0f;
        system->subEmitters.push_back(
            ParticleSubEmitter{refTo(splashSystem), SubEmitterType::Death, 1.0f, 1});
    }

    SceneObject& mist = rt.scene().createObject("Mist");
    SceneObject& splash = rt.scene().createObject("Splash");
    ParticleSystem* mistSystem = nullptr;
    ParticleSystem* splashSystem = nullptr;
};

TEST_F(ParticleChildren, WithoutChildrenOnlyThisSystemChanges) {
    mistSystem->play();
    rt.frames(10);
    system->play();
    EXPECT_TRUE(system->isPlaying());
    system->stop(false, StopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(mistSystem->isPlaying());
    EXPECT_GT(mistSystem->particleCount(), 0u);

    // The opposite direction: playing the parent must not restart a child that was stopped.
    mistSystem->stop();
    system->play();
    EXPECT_FALSE(mistSystem->isPlaying());
}

TEST_F(ParticleChildren, WithChildrenReachesChildSystemsButNotSubEmitters) {
    system->play(true);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_TRUE(mistSystem->isPlaying());
    // The splash is a child like the mist, but being listed in `subEmitters` exempts it from
    // `play(true)`. Its particles are meant to come from the parent's particle deaths.
    EXPECT_FALSE(splashSystem->isPlaying());
    rt.frames(10);
    ASSERT_GT(mistSystem->particleCount(), 0u);

    system->stop(true, StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(mistSystem->isPlaying());
    EXPECT_EQ(mistSystem->particleCount(), 0u);
    EXPECT_EQ(system->particleCount(), 0u);

    system->play(true);
    rt.frames(10);
    system->clear(true);
    EXPECT_EQ(mistSystem->particleCount(), 0u);
    EXPECT_TRUE(mistSystem->isPlaying());  // clearing leaves playing alone
}

}  // namespace
}  // namespace engine::test
