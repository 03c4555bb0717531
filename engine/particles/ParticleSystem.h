#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/particles/EmissionSchedule.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleCollision.h"
#include "engine/particles/ParticleCollisionModule.h"
#include "engine/particles/ParticleEmissionModule.h"
#include "engine/particles/ParticleMainModule.h"
#include "engine/particles/ParticleRandom.h"
#include "engine/particles/ParticleShapeModule.h"
#include "engine/particles/ParticleSubEmitter.h"

namespace engine {

class CollisionQuery;

// What stop() does with the particles that are alive.
enum class StopBehavior {
    StopEmittingAndClear = 0,  // they vanish at once
    StopEmitting = 1           // they fly on until they die
};

// Emits and moves particles: water from a nozzle, splashes, foam. The runtime's ParticleWorld
// steps every live system once per frame by the frame's scaled time (so nothing moves at time
// scale 0), after the per-frame steps. Runs repeat exactly: every random choice comes from a
// generator seeded with `randomSeed` each time the system starts playing.
//
//   {"class": "ParticleSystem", "randomSeed": 7,
//    "main": {"startLifetime": 1.5, "startSpeed": 12, "startSize": 0.05, "gravityModifier": 1},
//    "emission": {"rateOverTime": 200},
//    "shape": {"angle": 4, "radius": 0.01},
//    "collision": {"enabled": true, "collidesWith": ["Default"]},
//    "subEmitters": [{"system": "splash", "type": "Collision", "emitProbability": 0.3}]}
//
// States: playing (emitting while inside its cycle, or for ever when looping), then, once a
// system that does not loop has reached its end, playing without emitting until its last
// particle dies; stopped systems still move the particles they have left.
class ParticleSystem : public Component {
    KORVANE_COMPONENT(ParticleSystem)

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleCollisionModule collision;
    std::vector<ParticleSubEmitter> subEmitters;
    std::uint32_t randomSeed = 0x5eed;

    static void describe(ComponentTypeBuilder<ParticleSystem>& t);

    // Starts playing from the start of the cycle; a system that is playing carries on. With
    // children, also every ParticleSystem below this object (inactive ones aside) that is not
    // a sub-emitter of one of these systems.
    void play(bool withChildren = false);
    // Stops emitting; the particles alive fly on, or with StopEmittingAndClear vanish at once.
    // Children as for play().
    void stop(bool withChildren = false, StopBehavior behavior = StopBehavior::StopEmitting);
    // Removes every live particle (no death sub-emitters); playing state is unchanged.
    void clear(bool withChildren = false);
    // Emits `count` particles now from the shape, whether or not the system is playing.
    void emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Playing, or still has particles to move.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    std::size_t particleCount() const { return particles_.size(); }
    // The live particles in world space, oldest births first, for renderers.
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current emission cycle.
    double time() const { return schedule_.time(); }

  protected:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;

  private:
    friend class ParticleWorld;

    // Named operations take no arguments here.
    void playNow() { play(); }
    void stopNow() { stop(); }
    void clearNow() { clear(); }

    struct QueuedEmission {
        Vec3 position{0.0f};
        int count = 0;
    };

    // One frame of simulation (called by ParticleWorld).
    void step(float seconds, CollisionQuery* query);
    // Emits the particles other systems' sub-emitter events asked for this frame.
    void flushQueuedEmissions();
    // Asks for `count` particles at `position` at the end of this frame's particle work.
    void queueEmission(const Vec3& position, int count);

    void seedIfNeeded();
    // Moves particles along with the emitter when they live in its space.
    void followEmitter();
    // Makes a particle at the emitter (or, for sub-emissions, with its origin at `origin`).
    Particle spawn(const Vec3& origin, const Quat& rotation);
    // Ages a particle and moves it by `seconds`, colliding on the way; false when it died.
    bool advance(Particle& particle, float seconds, CollisionQuery* query);
    // Adds a new particle unless the system is full; runs the birth sub-emitters.
    bool addParticle(const Particle& particle);
    void triggerSubEmitters(SubEmitterType type, const Vec3& where);
    void deliverCollisions();
    std::vector<ParticleSystem*> withChildSystems(bool withChildren);

    std::vector<Particle> particles_;
    std::vector<ParticleCollision> collisions_;  // this step's, delivered after it
    std::vector<QueuedEmission> queued_;
    EmissionSchedule schedule_;
    ParticleRandom random_;
    Mat4 lastEmitterPose_{1.0f};
    bool hasEmitterPose_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    bool seedPending_ = true;
};

}  // namespace engine
