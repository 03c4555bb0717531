/*
 * Makes the renderer replace its shared materials with its own copies, then remembers those copies
 * through weak pointers, so lookups by slot do not keep a replaced material alive.
 */
#include "paint/MaterialCloner.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Log.h"

namespace paint {

void MaterialCloner::describe(engine::ComponentTypeBuilder<MaterialCloner>& t) {
    t.operation("Activate", &MaterialCloner::activate);
}

void MaterialCloner::activate() {
    // A call that fails for lack of a renderer leaves activated_ false, so a later call tries
    // again.
    if (activated_ || !isLive())
        return;
    auto* renderer = getComponent<engine::MeshRenderer>();
    if (!renderer) {
        engine::Log::get().warning("MaterialCloner on '" + object().name() +
                                   "': no MeshRenderer to copy materials from");
        return;
    }
    if (renderer->sharedMaterials.empty())
        renderer->material();  // a plain material of its own
    else
        renderer->materials();
    // Must follow the calls above, since only then does sharedMaterials hold the copies.
    copies_.assign(renderer->sharedMaterials.begin(), renderer->sharedMaterials.end());
    activated_ = true;
}

// Gives null for a slot out of range or a copy that has since been destroyed.
engine::Material* MaterialCloner::currentAt(std::size_t slot) const {
    if (slot >= copies_.size())
        return nullptr;
    // Borrowed: the renderer owns it, and drops it if it is handed another material.
    std::shared_ptr<engine::Material> copy = copies_[slot].lock();
    return copy.get();
}

}  // namespace paint
