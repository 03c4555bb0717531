/*
 * Ties the emission settings to their keys; each element of the burst list has its own description
 * in ParticleBurst.
 */
#include "engine/particles/ParticleEmissionModule.h"

namespace engine {

void ParticleEmissionModule::describeFields(FieldList<ParticleEmissionModule>& fields) {
    fields.field("enabled", &ParticleEmissionModule::enabled)
        .field("rateOverTime", &ParticleEmissionModule::rateOverTime)
        .field("bursts", &ParticleEmissionModule::bursts);
}

}  // namespace engine
