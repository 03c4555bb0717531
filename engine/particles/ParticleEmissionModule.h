#pragma once

#include <vector>

#include "engine/particles/ParticleBurst.h"
#include "engine/reflect/FieldList.h"

namespace engine {

// How many particles are born while the system emits.
struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second, evenly spaced
    std::vector<ParticleBurst> bursts;

    static void describeFields(FieldList<ParticleEmissionModule>& fields);
};

}  // namespace engine
