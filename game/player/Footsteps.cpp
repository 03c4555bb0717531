/*
 * Turns each step request into a ray straight down, matches the physical material it hits against
 * the rows in order, and hands the audio source to the matching row, which picks and plays the
 * clip.
 */
#include "game/player/Footsteps.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/RecordCodec.h"
#include "engine/services/Log.h"

namespace game {

void Footsteps::describe(engine::ComponentTypeBuilder<Footsteps>& t) {
    t.field("playerHeight", &Footsteps::playerHeight)
        .field("dynamicFootsteps", &Footsteps::dynamicFootsteps)
        .field("m_AudioSource", &Footsteps::m_AudioSource)
        .operation("PlayFootSteps", &Footsteps::PlayFootSteps);
}

void Footsteps::onStart() {
    if (!m_AudioSource)
        m_AudioSource = engine::refTo(getComponent<engine::AudioSource>());
    if (!m_AudioSource)
        engine::Log::get().warning("Footsteps on '" + object().name() +
                                   "': no AudioSource on the object; footsteps are silent");
}

void Footsteps::PlayFootSteps() {
    const auto hit = engine::PhysicsWorld::of(runtime()).raycastDown(transform().position());
    if (!hit)
        return;
    const std::shared_ptr<engine::PhysicalMaterial>& ground = hit->collider->physicMaterial;
    if (!ground)
        return;
    // Each row is taken by reference because PlaySound reorders the row's clips; a copy would
    // forget which clip played last.
    for (DynamicFootSteps& row : dynamicFootsteps) {
        if (row.physicMaterial != ground)
            continue;
        if (hit->distance <= playerHeight)
            row.PlaySound(m_AudioSource.get());
        // The first row with this material ends the search even when the ground is too far away,
        // so a later row for it is not tried.
        return;
    }
}

}  // namespace game
