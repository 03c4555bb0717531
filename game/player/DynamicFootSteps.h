#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCodec.h"
#include "engine/physics/PhysicalMaterial.h"
#include "engine/physics/PhysicalMaterialCodec.h"
#include "engine/reflect/ContainerCodecs.h"
#include "engine/reflect/FieldList.h"

namespace engine {
class AudioSource;
}

namespace game {

// The footstep sounds of one ground material. Position 0 of m_FootstepSounds holds the clip
// played last and is never picked, so the same clip never sounds twice in a row.
//
//   {"volume": 0.8, "pitch": 1, "physicMaterial": "Grass", "m_FootstepSounds": ["StepA", ...]}
struct DynamicFootSteps {
    float volume = 1.0f;  // 0 to 1
    float pitch = 1.0f;   // 0 to 2
    std::shared_ptr<engine::PhysicalMaterial> physicMaterial;
    std::vector<std::shared_ptr<engine::AudioClip>> m_FootstepSounds;

    // Plays one of the clips after position 0 on `source` and moves it to position 0. A row
    // with fewer than two clips warns and stays silent; an empty slot at the picked position
    // skips the step.
    void PlaySound(engine::AudioSource* source);

    static void describeFields(engine::FieldList<DynamicFootSteps>& fields);
};

}  // namespace game
