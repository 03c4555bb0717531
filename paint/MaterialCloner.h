#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Material;
}

namespace paint {

// Gives its object its own copy of every material on the MeshRenderer, so the paint on this
// object never shows on others that share the authored materials. Paintable activates it
// before the paint textures.
class MaterialCloner : public engine::Component {
    KORVANE_COMPONENT(MaterialCloner)

    static void describe(engine::ComponentTypeBuilder<MaterialCloner>& t);

    // Makes the copies; nothing happens once activated, while not live, or without a
    // MeshRenderer (warned).
    void activate();
    bool isActivated() const { return activated_; }
    // The copy in the first slot; null before activation (or once the renderer has been
    // given another material).
    engine::Material* current() const { return currentAt(0); }
    engine::Material* currentAt(std::size_t slot) const;

  private:
    std::vector<std::weak_ptr<engine::Material>> copies_;  // owned by the renderer
    bool activated_ = false;
};

}  // namespace paint
