/*
 * Pairs each burst setting with its key; the minimum interval is applied later, when
 * EmissionSchedule reads the burst.
 */
#include "engine/particles/ParticleBurst.h"

namespace engine {

void ParticleBurst::describeFields(FieldList<ParticleBurst>& fields) {
    fields.field("time", &ParticleBurst::time)
        .field("count", &ParticleBurst::count)
        .field("cycles", &ParticleBurst::cycles)
        .field("interval", &ParticleBurst::interval)
        .field("probability", &ParticleBurst::probability);
}

}  // namespace engine
