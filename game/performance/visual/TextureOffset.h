#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace game {

// Scrolls a texture of the object's shared material along -V, OffsetSpeed per second of game
// time (it stands still while the game is paused). The material is shared on purpose: every
// surface drawn with it scrolls together, and one scroller serves them all.
class TextureOffset : public engine::Component {
    KORVANE_COMPONENT(TextureOffset)

    // Offset change per second.
    float OffsetSpeed = 0.0f;
    // Texture property that moves.
    std::string PropertyName = "_MainTex";
    // The renderer's shared material.
    std::shared_ptr<engine::Material> sharedMat;
    // Shader property id of PropertyName, resolved at start.
    int PropertyID = -1;
    // Accumulated offset.
    float speed = 0.0f;

    static void describe(engine::ComponentTypeBuilder<TextureOffset>& t);

  protected:
    void onStart() override;
    void onUpdate() override;
};

}  // namespace game
