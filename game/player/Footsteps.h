#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "game/player/DynamicFootSteps.h"

namespace engine {
class AudioSource;
}

namespace game {

// Plays a footstep whenever the first-person controller completes a step (it sends
// "PlayFootSteps"): the sound comes from the first row of `dynamicFootsteps` made for the
// physical material of the ground straight below, when that ground is within `playerHeight`.
class Footsteps : public engine::Component {
    KORVANE_COMPONENT(Footsteps)

    float playerHeight = 1.8f;  // metres: the furthest ground that still makes a sound
    std::vector<DynamicFootSteps> dynamicFootsteps;
    // Plays the steps; looked up on the same object at the first frame.
    engine::Ref<engine::AudioSource> m_AudioSource;

    static void describe(engine::ComponentTypeBuilder<Footsteps>& t);

    void PlayFootSteps();

  protected:
    void onStart() override;
};

}  // namespace game
