/*
 * Scrolls one texture property of the renderer's shared material by a growing offset. onStart
 * resolves the property id and the material that onUpdate then uses, so changing PropertyName
 * later has no effect on the scroll.
 */
#include "game/performance/visual/TextureOffset.h"

#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperty.h"
#include "engine/services/Log.h"

namespace game {

void TextureOffset::describe(engine::ComponentTypeBuilder<TextureOffset>& t) {
    t.field("OffsetSpeed", &TextureOffset::OffsetSpeed)
        .field("PropertyName", &TextureOffset::PropertyName);
}

void TextureOffset::onStart() {
    PropertyID = engine::ShaderProperty::toId(PropertyName);
    if (auto* renderer = getComponent<engine::MeshRenderer>())
        sharedMat = renderer->sharedMaterial();
    if (!sharedMat)
        engine::Log::get().warning("TextureOffset on '" + object().name() +
                                   "': no shared material to scroll");
}

void TextureOffset::onUpdate() {
    // Despite its name, speed is the accumulated offset: OffsetSpeed 0.5 reaches 1.0 after two
    // seconds.
    speed += static_cast<float>(runtime().time().deltaTime()) * OffsetSpeed;
    if (sharedMat)
        sharedMat->setTextureOffset(PropertyID, {0.0f, -speed});
}

}  // namespace game
