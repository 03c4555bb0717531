/*
 * Switches on an object's material cloners and then its paint textures, either from onStart() or
 * on a call from outside.
 */
#include "paint/Paintable.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/EnumCodec.h"
#include "engine/render/MeshRenderer.h"
#include "paint/MaterialCloner.h"
#include "paint/PaintTexture.h"

namespace paint {

void Paintable::describe(engine::ComponentTypeBuilder<Paintable>& t) {
    t.require<engine::MeshRenderer>()
        .field("activation", &Paintable::activation)
        .operation("Activate", &Paintable::activate);
}

void Paintable::activate() {
    if (!isLive())
        return;
    // Copies first, so the paint textures put their masks into this object's own materials.
    for (MaterialCloner* cloner : object().getComponents<MaterialCloner>())
        cloner->activate();
    for (PaintTexture* texture : object().getComponents<PaintTexture>())
        texture->activate();
    // Set even when the object has no cloners or paint textures, so isActivated() tells that this
    // pass ran, not that a mask exists.
    activated_ = true;
}

void Paintable::onStart() {
    if (activation == ActivationMoment::AtStart)
        activate();
}

}  // namespace paint
