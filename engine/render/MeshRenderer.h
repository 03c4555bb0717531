#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Draws the object's mesh (from its MeshFilter) with its materials, one per sub-mesh slot.
// Scene files list them as "materials": [{...material...}, ...] (see MaterialCodec.h).
class MeshRenderer : public Component {
    KORVANE_COMPONENT(MeshRenderer)

    static void describe(ComponentTypeBuilder<MeshRenderer>& t);

    // The materials as authored; shared with other objects.
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    // The first slot's material, made this object's own copy on first request, so changing
    // it changes this object only.
    Material* material();
    // Every slot as this object's own copy.
    std::vector<Material*> materials();
    std::shared_ptr<Material> sharedMaterial() const {
        return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
    }
    void setSharedMaterial(std::shared_ptr<Material> material);
    // Replaces every slot; later material() requests copy the new ones again.
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    bool hasOwnMaterial(std::size_t slot = 0) const {
        return slot < ownSlots_.size() && ownSlots_[slot];
    }

  private:
    Material* ownCopy(std::size_t slot);
    std::vector<bool> ownSlots_;
};

}  // namespace engine
