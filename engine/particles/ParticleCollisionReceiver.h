#pragma once

#include "engine/particles/ParticleCollision.h"

namespace engine {

// Implemented by components that want to hear about the collisions of the particle system on
// their object (a nozzle that cleans what its water hits):
//
//   class Nozzle : public Component, public ParticleCollisionReceiver {
//       KORVANE_COMPONENT(Nozzle)
//       void onParticleCollision(const ParticleCollision& c) override;
//   };
//
// Every component on the emitter's object that derives from this hears every collision of the
// frame, after the system's step, enabled or not.
class ParticleCollisionReceiver {
  public:
    virtual ~ParticleCollisionReceiver() = default;
    virtual void onParticleCollision(const ParticleCollision& collision) = 0;

  protected:
    ParticleCollisionReceiver() = default;
    ParticleCollisionReceiver(const ParticleCollisionReceiver&) = default;
    ParticleCollisionReceiver& operator=(const ParticleCollisionReceiver&) = default;
};

}  // namespace engine
