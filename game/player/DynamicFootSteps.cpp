#include "game/player/DynamicFootSteps.h"

#include <cstdint>
#include <random>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/services/Log.h"
#include "game/core/GameSession.h"

namespace game {

namespace {

// The dice of one run's footsteps.
struct FootstepDice {
    std::minstd_rand generator;
};

// Uniform in [1, count - 1]. The generator is the standard's fixed algorithm, seeded the same
// at the start of every run, so a run picks the same steps on every machine.
std::size_t pickAfterFirst(std::size_t count) {
    std::minstd_rand& generator =
        game::GameSession::require("the footsteps").state<FootstepDice>().generator;
    const std::uint64_t span =
        static_cast<std::uint64_t>(std::minstd_rand::max()) - std::minstd_rand::min() + 1;
    const std::uint64_t bits = generator() - std::minstd_rand::min();
    return 1 + static_cast<std::size_t>(bits * (count - 1) / span);
}

}  // namespace

void DynamicFootSteps::describeFields(engine::FieldList<DynamicFootSteps>& fields) {
    fields.field("volume", &DynamicFootSteps::volume)
        .field("pitch", &DynamicFootSteps::pitch)
        .field("physicMaterial", &DynamicFootSteps::physicMaterial)
        .field("m_FootstepSounds", &DynamicFootSteps::m_FootstepSounds);
}

void DynamicFootSteps::PlaySound(engine::AudioSource* source) {
    const std::size_t count = m_FootstepSounds.size();
    if (count < 2) {
        engine::Log::get().warning(
            std::string("Atleast two footsteps are required for physicsMat : ") +
            (physicMaterial ? physicMaterial->name() : std::string()));
        return;
    }
    const std::size_t i = pickAfterFirst(count);
    const std::shared_ptr<engine::AudioClip>& clip = m_FootstepSounds[i];
    if (!clip || !source)
        return;
    source->volume = volume;
    source->pitch = pitch;
    source->setClip(clip);
    // A one-shot, so a step still sounding is not cut off.
    source->playOneShot(clip);
    std::swap(m_FootstepSounds[0], m_FootstepSounds[i]);
}

}  // namespace game
