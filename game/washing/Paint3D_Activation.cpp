/*
 * Puts one object into its start state by switching its painting and counting parts on or off and
 * moving it to the matching layer. ActivateObject picks the path from objStatus, so that field has
 * to be set before the call. The dirty and clean states both end in Retire; what sets them apart
 * is that the clean one also turns off the material's dirt keyword and insists on a paintable and
 * a material to do so.
 */
#include "game/washing/Paint3D_Activation.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Log.h"
#include "game/core/GameConstants.h"
#include "game/performance/PerformanceAdapter.h"
#include "game/washing/P3dChannelCounter_Optimized.h"
#include "game/washing/Paint3D_AlphaChannelCounter.h"
#include "game/washing/Paint3D_ObjectToBeWashed.h"
#include "paint/PaintTexture.h"
#include "paint/Paintable.h"

namespace game {

namespace {

constexpr std::string_view kDirtTexKeyword = "DIRT_TEX";

// An unset reference is skipped, so an object may lack some of the parts.
template <class T>
void switchTo(const engine::Ref<T>& component, bool enabled) {
    if (T* c = component.get())
        c->setEnabled(enabled);
}

}  // namespace

void Paint3D_Activation::describe(engine::ComponentTypeBuilder<Paint3D_Activation>& t) {
    t.field("p3DPaintable", &Paint3D_Activation::p3DPaintable)
        .field("p3DCounter", &Paint3D_Activation::p3DCounter)
        .field("performance", &Paint3D_Activation::performance)
        .field("p3DTexture", &Paint3D_Activation::p3DTexture)
        .field("objToBeWashed", &Paint3D_Activation::objToBeWashed)
        .field("channelCounter", &Paint3D_Activation::channelCounter)
        .field("objStatus", &Paint3D_Activation::objStatus)
        .operation("ActivateObject", &Paint3D_Activation::ActivateObject);
}

void Paint3D_Activation::ActivateObject() {
    switch (objStatus) {
        case WashableStatus::NeedsToBeWashed:
            MakeWashable();
            break;
        case WashableStatus::RemainsDirty:
            // Optional here, whereas MakeClean treats a missing paintable as an error.
            if (paint::Paintable* paintable = p3DPaintable.get())
                paintable->activation = paint::Paintable::ActivationMoment::OnFirstUse;
            Retire();
            break;
        case WashableStatus::IsClean:
            MakeClean();
            break;
        default:
            break;  // not a state: the object stays as authored
    }
}

void Paint3D_Activation::MakeWashable() {
    // Profile, activation moment and format first, so the dirt texture is made at the
    // profile's size and in the game's format when the painting parts come to life.
    if (PerformanceAdapter* adapter = performance.get())
        adapter->Optimize();
    if (paint::Paintable* paintable = p3DPaintable.get())
        paintable->activation = paint::Paintable::ActivationMoment::AtStart;
    if (paint::PaintTexture* texture = p3DTexture.get())
        texture->format = GameConstants::RTFormat();
    object().setLayer(GameConstants::Washable_Layer());
    switchTo(channelCounter, true);
    switchTo(objToBeWashed, true);
    switchTo(p3DPaintable, true);
    // The counter may be enabled ahead of the texture, since it asks for a readback only once the
    // texture is activated.
    switchTo(p3DCounter, true);
    switchTo(p3DTexture, true);
}

void Paint3D_Activation::Retire() {
    object().setLayer(GameConstants::Env_Layer());
    switchTo(channelCounter, false);
    switchTo(objToBeWashed, false);
    switchTo(p3DPaintable, false);
    switchTo(p3DCounter, false);
    switchTo(p3DTexture, false);
    // This step is final: MakeWashable only enables existing parts and creates no new washable, so
    // a retired object cannot be brought back by activating it again.
    if (Paint3D_ObjectToBeWashed* washable = objToBeWashed.get())
        runtime().destroy(*washable);
}

void Paint3D_Activation::MakeClean() {
    // A failure (no paintable, no renderer) is logged and leaves the object partly retired.
    try {
        // Every check comes before Retire, so a failure leaves the layer and the enabled parts as
        // they were. Without a paintable nothing has changed at all; without a renderer or
        // material only the activation moment has.
        paint::Paintable* paintable = p3DPaintable.get();
        if (!paintable)
            throw std::runtime_error("no Paintable is set");
        paintable->activation = paint::Paintable::ActivationMoment::OnFirstUse;
        engine::MeshRenderer* renderer = getComponent<engine::MeshRenderer>();
        if (!renderer)
            throw std::runtime_error("the object has no MeshRenderer");
        engine::Material* material = renderer->material();
        if (!material)
            throw std::runtime_error("the MeshRenderer has no material");
        material->disableKeyword(kDirtTexKeyword);
        Retire();
    } catch (const std::exception& e) {
        engine::Log::get().error("Paint3D_Activation on '" + object().name() +
                                 "' could not make it clean: " + e.what());
    }
}

}  // namespace game
