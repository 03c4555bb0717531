/*
 * Lists a sub-emitter's four settings by name, so that scene data can fill them in under the keys
 * the struct's example shows.
 */
#include "engine/particles/ParticleSubEmitter.h"

#include "engine/particles/ParticleSystem.h"

namespace engine {

void ParticleSubEmitter::describeFields(FieldList<ParticleSubEmitter>& fields) {
    fields.field("system", &ParticleSubEmitter::system)
        .field("type", &ParticleSubEmitter::type)
        .field("emitProbability", &ParticleSubEmitter::emitProbability)
        .field("emitCount", &ParticleSubEmitter::emitCount);
}

}  // namespace engine
