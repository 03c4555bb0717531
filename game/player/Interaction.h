#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace game {

// Base of everything that reacts to the player's aim. The aim ray calls OnRaycastEnter when
// it starts resting on the object (within reach) and OnRaycastExit once when it leaves.
class Interaction : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "Interaction";

    // Cleared by derived objects that stop accepting interaction; the aim ray does not
    // consult it.
    bool IsInteractable = true;

    virtual void OnRaycastEnter() {}
    virtual void OnRaycastExit() {}
};

}  // namespace game
