#pragma once
// A headless runtime with helpers for objects that carry a renderer and a dirt mask.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/core/TestRuntime.h"

namespace paint::test {

// A texture whose every texel is (r, g, b, a).
inline std::shared_ptr<engine::Texture> solidTexture(int width, int height, std::uint8_t r,
                                                     std::uint8_t g, std::uint8_t b,
                                                     std::uint8_t a) {
    auto texture = std::make_shared<engine::Texture>(width, height);
    texture->fill(r, g, b, a);
    return texture;
}

class PaintTestScene {
  public:
    engine::test::TestRuntime rt;

    // An object with a MeshRenderer whose single material holds `mask` (if any) at
    // "_DirtTex"; the material is shared, as authored materials are.
    engine::SceneObject& washable(const std::string& name,
                                  std::shared_ptr<engine::Texture> mask = nullptr) {
        engine::SceneObject& object = rt.scene().createObject(name);
        auto* renderer = object.addComponent<engine::MeshRenderer>();
        auto material = std::make_shared<engine::Material>("Korvane/Legacy/Dirt/Solid");
        material->name = "Dirt";
        if (mask)
            material->setTexture("_DirtTex", std::move(mask));
        renderer->sharedMaterials.push_back(material);
        sharedMaterial = material;
        return object;
    }

    // The material as authored, shared with other objects.
    std::shared_ptr<engine::Material> sharedMaterial;
};

}  // namespace paint::test
