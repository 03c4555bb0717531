/*
 * Maps the main settings to their keys. The duration is listed as the raw member, and the lower
 * bound comes in when cycleDuration() reads it: 0.01 stays stored as 0.01 while the schedule runs
 * a 0.05 s cycle.
 */
#include "engine/particles/ParticleMainModule.h"

namespace engine {

void ParticleMainModule::describeFields(FieldList<ParticleMainModule>& fields) {
    fields.field("duration", &ParticleMainModule::duration)
        .field("looping", &ParticleMainModule::looping)
        .field("startLifetime", &ParticleMainModule::startLifetime)
        .field("startSpeed", &ParticleMainModule::startSpeed)
        .field("startSize", &ParticleMainModule::startSize)
        .field("startColor", &ParticleMainModule::startColor)
        .field("gravityModifier", &ParticleMainModule::gravityModifier)
        .field("maxParticles", &ParticleMainModule::maxParticles)
        .field("playOnAwake", &ParticleMainModule::playOnAwake)
        .field("simulationSpace", &ParticleMainModule::simulationSpace);
}

}  // namespace engine
