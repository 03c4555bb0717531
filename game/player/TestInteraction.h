#pragma once

#include "engine/render/MeshRenderer.h"
#include "game/player/Interaction.h"

namespace game {

// Shows the aim on a test object: green while aimed at, red after.
class TestInteraction : public Interaction {
    KORVANE_COMPONENT(TestInteraction)

    engine::Ref<engine::MeshRenderer> renderer;

    void OnRaycastEnter() override;
    void OnRaycastExit() override;

  protected:
    void onStart() override { renderer = engine::refTo(getComponent<engine::MeshRenderer>()); }
};

}  // namespace game
