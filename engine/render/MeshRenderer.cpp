/*
 * Holds the copy-on-request side of a renderer's materials. The material() and materials() calls
 * go through ownCopy, which swaps a shared slot for a private copy and marks it in ownSlots_. The
 * two setters put shared materials back and drop those marks, so the next request copies again.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/reflect/FieldList.h"
#include "engine/render/MaterialCodec.h"

namespace engine {

void MeshRenderer::describe(ComponentTypeBuilder<MeshRenderer>& t) {
    t.field("materials", &MeshRenderer::sharedMaterials);
}

// Returns null for a slot past the end. The pointer is borrowed from sharedMaterials, so replacing
// the slot can end its life.
Material* MeshRenderer::ownCopy(std::size_t slot) {
    if (slot >= sharedMaterials.size())
        return nullptr;
    if (ownSlots_.size() < sharedMaterials.size())
        ownSlots_.resize(sharedMaterials.size(), false);
    if (!ownSlots_[slot]) {
        const auto& shared = sharedMaterials[slot];
        // An empty slot gets a default material, named "Material (Instance)", so callers receive a
        // usable pointer.
        auto copy = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
        copy->name = (shared ? shared->name : std::string("Material")) + " (Instance)";
        sharedMaterials[slot] = std::move(copy);
        ownSlots_[slot] = true;
    }
    return sharedMaterials[slot].get();
}

Material* MeshRenderer::material() {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::make_shared<Material>());
    return ownCopy(0);
}

std::vector<Material*> MeshRenderer::materials() {
    std::vector<Material*> out;
    for (std::size_t i = 0; i < sharedMaterials.size(); ++i)
        out.push_back(ownCopy(i));
    return out;
}

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    sharedMaterials = std::move(materials);
    ownSlots_.clear();
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty())
        sharedMaterials.emplace_back();
    sharedMaterials[0] = std::move(material);
    // Only slot 0 loses its mark; other slots keep their private copies.
    if (!ownSlots_.empty())
        ownSlots_[0] = false;
}

}  // namespace engine
