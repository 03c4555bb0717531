#include "paint/PaintTexture.h"

#include <algorithm>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/Texture.h"
#include "engine/services/Log.h"
#include "paint/MaskResampler.h"
#include "paint/RenderTextureFormatCodec.h"
#include "paint/TexelSurfaceMapCache.h"
#include "paint/WetMask.h"

namespace paint {

namespace {

int wetPropertyId() {
    static const int id = engine::ShaderProperty::toId("_WetTex");
    return id;
}

}  // namespace

void PaintTexture::describe(engine::ComponentTypeBuilder<PaintTexture>& t) {
    t.field("materialSlot", &PaintTexture::materialSlot)
        .field("slotProperty", &PaintTexture::slotProperty)
        .field("format", &PaintTexture::format)
        .field("width", &PaintTexture::width)
        .field("height", &PaintTexture::height)
        .field("mipMaps", &PaintTexture::mipMaps)
        .operation("Activate", &PaintTexture::activate)
        .operation("Deactivate", &PaintTexture::deactivate);
}

void PaintTexture::activate() {
    if (isActivated() || !isLive())
        return;
    if (slotProperty.empty()) {
        engine::Log::get().warning("PaintTexture on '" + object().name() +
                                   "': no slot property to paint; not activated");
        return;
    }
    auto* renderer = getComponent<engine::MeshRenderer>();
    if (!renderer) {
        engine::Log::get().warning("PaintTexture on '" + object().name() +
                                   "': no MeshRenderer, so nothing will show the paint");
    }

    const int w = clampedSide(width, "width");
    const int h = clampedSide(height, "height");
    auto texture = std::make_shared<engine::Texture>(w, h, format, mipMaps);
    texture->name = object().name() + " " + slotProperty + " (Paint)";

    std::shared_ptr<engine::Texture> source = sourceTexture(renderer);
    if (source)
        MaskResampler::resample(*source, *texture);
    else
        texture->fill(255, 255, 255, 255);  // nothing authored: dirty all over

    // The painters need to know where each texel lies on the mesh; a worker works that out
    // now, so the first hit costs what every later one does.
    if (const auto* filter = getComponent<engine::MeshFilter>(); filter && filter->mesh)
        runtime().system<TexelSurfaceMapCache>().prebuild(filter->mesh, w, h);

    propertyId_ = engine::ShaderProperty::toId(slotProperty);
    original_ = std::move(source);
    texture_ = std::move(texture);
    // A mark set before activation stays: a dirt counter enabled in the same frame marks the
    // texture so its first readback does not wait for paint.
    if (renderer) {
        if (std::shared_ptr<engine::Material> material = ownMaterial(*renderer)) {
            material->setTexture(propertyId_, texture_);
            wet_ = WetMask::make();
            material->setTexture(wetPropertyId(), wet_);
            material_ = material;
        }
    }
}

void PaintTexture::deactivate() {
    if (!isActivated())
        return;
    // Put the original back only where the copy still shows this mask; a material that was
    // replaced meanwhile is left alone.
    if (std::shared_ptr<engine::Material> material = material_.lock()) {
        if (material->getTexture(propertyId_) == texture_)
            material->setTexture(propertyId_, original_);
        if (wet_ && material->getTexture(wetPropertyId()) == wet_)
            material->setTexture(wetPropertyId(), nullptr);
    }
    wet_.reset();
    material_.reset();
    original_.reset();
    texture_.reset();
    propertyId_ = -1;
    modified_ = false;
}

void PaintTexture::onDestroy() {
    deactivate();
}

std::shared_ptr<engine::Texture> PaintTexture::sourceTexture(engine::MeshRenderer* renderer) const {
    if (!renderer)
        return nullptr;
    const auto& slots = renderer->sharedMaterials;
    if (materialSlot == 0 && slots.empty())
        return nullptr;  // the renderer makes a plain material for its first slot
    if (materialSlot < 0 || static_cast<std::size_t>(materialSlot) >= slots.size()) {
        engine::Log::get().warning("PaintTexture on '" + object().name() + "': material slot " +
                                   std::to_string(materialSlot) +
                                   " does not exist (the renderer has " +
                                   std::to_string(slots.size()) + "); starting fully dirty");
        return nullptr;
    }
    const auto& material = slots[static_cast<std::size_t>(materialSlot)];
    return material ? material->getTexture(slotProperty) : nullptr;
}

std::shared_ptr<engine::Material> PaintTexture::ownMaterial(engine::MeshRenderer& renderer) const {
    if (materialSlot == 0) {
        renderer.material();  // copies only the first slot (making one if there is none)
        return renderer.sharedMaterials.front();
    }
    if (materialSlot < 0 ||
        static_cast<std::size_t>(materialSlot) >= renderer.sharedMaterials.size())
        return nullptr;
    const auto slot = static_cast<std::size_t>(materialSlot);
    renderer.materials();  // the only way to a copy of a later slot
    return renderer.sharedMaterials[slot];
}

int PaintTexture::clampedSide(int side, const char* which) const {
    const int clamped = std::clamp(side, 1, kMaxSide);
    if (clamped != side) {
        engine::Log::get().warning("PaintTexture on '" + object().name() + "': " + which + " " +
                                   std::to_string(side) + " is outside 1.." +
                                   std::to_string(kMaxSide) + "; using " + std::to_string(clamped));
    }
    return clamped;
}

}  // namespace paint
