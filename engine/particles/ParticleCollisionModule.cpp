/*
 * Lists the collision settings under their keys through chained calls on one field list. The keys
 * are strings of their own, so renaming a member does not change the key.
 */
#include "engine/particles/ParticleCollisionModule.h"

namespace engine {

void ParticleCollisionModule::describeFields(FieldList<ParticleCollisionModule>& fields) {
    fields.field("enabled", &ParticleCollisionModule::enabled)
        .field("collidesWith", &ParticleCollisionModule::collidesWith)
        .field("radiusScale", &ParticleCollisionModule::radiusScale)
        .field("lifetimeLoss", &ParticleCollisionModule::lifetimeLoss)
        .field("bounce", &ParticleCollisionModule::bounce)
        .field("dampen", &ParticleCollisionModule::dampen)
        .field("sendCollisionMessages", &ParticleCollisionModule::sendCollisionMessages);
}

}  // namespace engine
