#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/RenderTextureFormat.h"

namespace engine {
class Material;
class MeshRenderer;
class Texture;
}  // namespace engine

namespace paint {

// The live dirt mask of one material slot: a texture the painters erase (its alpha is the
// dirt) and the renderer draws. activate() makes it from the material's texture at
// `slotProperty` (or fully dirty when there is none) and puts it into the renderer's own copy
// of the material; deactivate() lets it go and puts the original texture back.
//
// Activation also has the worker pool map the texels onto the object's mesh
// (TexelSurfaceMapCache::prebuild), which the painters need at the first hit.
//
// The authored size, format and mip maps are read at activation; changing them later takes
// effect at the next activation. A PaintTexture that is not live neither activates nor
// receives paint.
class PaintTexture : public engine::Component {
    KORVANE_COMPONENT(PaintTexture)

    static void describe(engine::ComponentTypeBuilder<PaintTexture>& t);

    // Sides outside 1..kMaxSide are clamped with a warning at activation.
    static constexpr int kMaxSide = 8192;

    int materialSlot = 0;
    std::string slotProperty = "_DirtTex";
    engine::RenderTextureFormat format = engine::RenderTextureFormat::ARGB32;
    int width = 256;
    int height = 256;
    bool mipMaps = false;

    // Makes the texture; nothing happens while one is held or while not live.
    void activate();
    // Releases the texture and restores the material's original texture at the property.
    void deactivate();
    bool isActivated() const { return texture_ != nullptr; }
    // The live texture; null while inactive.
    std::shared_ptr<engine::Texture> current() const { return texture_; }
    bool canReceivePaint() const { return isLive() && isActivated(); }
    // The wet mask shown beside the dirt at "_WetTex" (see WetMask); null while inactive.
    const std::shared_ptr<engine::Texture>& wetMask() const { return wet_; }

    // Set by painters whenever they apply paint; readers clear it once they have looked.
    bool isModified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }
    void markModified() { modified_ = true; }

  protected:
    void onDestroy() override;

  private:
    // The texture at `slotProperty` of the renderer's material in `materialSlot`, if any.
    std::shared_ptr<engine::Texture> sourceTexture(engine::MeshRenderer* renderer) const;
    // The renderer's own copy of the material in `materialSlot`, made on demand.
    std::shared_ptr<engine::Material> ownMaterial(engine::MeshRenderer& renderer) const;
    int clampedSide(int side, const char* which) const;

    std::shared_ptr<engine::Texture> texture_;
    std::shared_ptr<engine::Texture> original_;  // the material's texture before activation
    std::shared_ptr<engine::Texture> wet_;
    std::weak_ptr<engine::Material> material_;  // the copy that shows texture_
    int propertyId_ = -1;                       // slotProperty as it was at activation
    bool modified_ = false;
};

}  // namespace paint
