#pragma once
// Washables for tests. A full washable carries every component a content washable does
// (renderer with a dirt material, paintable, dirt paint texture, material cloner, both
// counters, the washable, its profile adapter and its activation switch) and is washed through
// the real path: the dirt mask changes, the texture is marked painted, the counters count.
// A counted washable skips the painting: its pixel counter is handed its counts directly.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/core/GameConstants.h"
#include "game/performance/PerformanceAdapter.h"
#include "game/washing/P3dChannelCounter_Optimized.h"
#include "game/washing/Paint3D_Activation.h"
#include "game/washing/Paint3D_AlphaChannelCounter.h"
#include "game/washing/Paint3D_ObjectToBeWashed.h"
#include "paint/MaterialCloner.h"
#include "paint/PaintTexture.h"
#include "paint/Paintable.h"
#include "tests/engine/core/TestRuntime.h"

namespace washing_test {

// The game classes under test.
using namespace game;

using engine::Ref;
using engine::test::TestRuntime;

inline const engine::Color kInitialTint{0.5f, 0.6f, 0.7f, 1.0f};

// Sets the alpha of the first `dirtyBlocks` 8 x 8 blocks (row order) to 255 and of the others
// to 0: each block is one pixel of a 3-step readback of a 256 x 256 texture.
inline void paintBlocks(engine::Texture& t, int dirtyBlocks) {
    for (int y = 0; y < t.height(); ++y) {
        for (int x = 0; x < t.width(); ++x) {
            const int block = (y / 8) * (t.width() / 8) + x / 8;
            t.texel(x, y)[3] = block < dirtyBlocks ? 255 : 0;
        }
    }
    t.markAllChanged();
}

struct FullWashable {
    Ref<engine::SceneObject> object;
    Ref<engine::MeshRenderer> renderer;
    Ref<paint::Paintable> paintable;
    Ref<paint::PaintTexture> texture;
    Ref<paint::MaterialCloner> cloner;
    Ref<P3dChannelCounter_Optimized> pixels;
    Ref<Paint3D_AlphaChannelCounter> counter;
    Ref<Paint3D_ObjectToBeWashed> washable;
    Ref<PerformanceAdapter> adapter;
    Ref<Paint3D_Activation> activation;

    // The material the game changes: the object's own copy.
    engine::Material* material() const { return washable ? washable->ObjectMaterial() : nullptr; }
    // What the spray would do: leave only `dirtyBlocks` readback pixels dirty.
    void leaveDirtyBlocks(int dirtyBlocks) const {
        paintBlocks(*texture->current(), dirtyBlocks);
        texture->markModified();
    }
    void activate(WashableStatus status) const {
        activation->objStatus = status;
        activation->ActivateObject();
    }
};

// A fully dirty washable, as authored (on "Default", everything enabled), not yet switched.
inline FullWashable makeFullWashable(engine::Scene& scene, const std::string& name = "Car",
                                     bool withRenderer = true) {
    auto& o = scene.createObject(name);
    o.setActive(false);  // fields are set before anything comes to life
    FullWashable w;
    w.object = o.ref();
    if (withRenderer) {
        auto mask = std::make_shared<engine::Texture>(256, 256);
        paintBlocks(*mask, 1024);
        auto material =
            std::make_shared<engine::Material>(std::string(GameConstants::DirtShaderSolid));
        material->setTexture("_DirtTex", mask);
        material->setColor("_Color", kInitialTint);
        material->enableKeyword("DIRT_TEX");
        auto* renderer = o.addComponent<engine::MeshRenderer>();
        renderer->setSharedMaterial(material);
        w.renderer = engine::refTo(renderer);
    }
    w.paintable = engine::refTo(o.addComponent<paint::Paintable>());
    w.texture = engine::refTo(o.addComponent<paint::PaintTexture>());
    w.cloner = engine::refTo(o.addComponent<paint::MaterialCloner>());
    auto* pixels = o.addComponent<P3dChannelCounter_Optimized>();
    pixels->PaintableTexture = w.texture;
    pixels->Async = false;
    w.pixels = engine::refTo(pixels);
    w.counter = engine::refTo(o.addComponent<Paint3D_AlphaChannelCounter>());
    auto* washable = o.addComponent<Paint3D_ObjectToBeWashed>();
    washable->ObjectName = name;
    washable->alphaP3dTexture = w.texture;
    washable->solidCloner = w.cloner;
    w.washable = engine::refTo(washable);
    w.adapter = engine::refTo(o.addComponent<PerformanceAdapter>());
    auto* activation = o.addComponent<Paint3D_Activation>();
    activation->p3DPaintable = w.paintable;
    activation->p3DCounter = w.pixels;
    activation->performance = w.adapter;
    activation->p3DTexture = w.texture;
    activation->objToBeWashed = w.washable;
    activation->channelCounter = w.counter;
    w.activation = engine::refTo(activation);
    o.setActive(true);
    return w;
}

inline FullWashable makeFullWashable(TestRuntime& rt, const std::string& name = "Car",
                                     bool withRenderer = true) {
    return makeFullWashable(rt.scene(), name, withRenderer);
}

// A washable whose pixel counter already has its initial count: its totals are taken at the
// first frames, and its dirt is set by hand with setDirty.
struct CountedWashable {
    Ref<engine::SceneObject> object;
    Ref<P3dChannelCounter_Optimized> pixels;
    Ref<Paint3D_AlphaChannelCounter> counter;
    Ref<Paint3D_ObjectToBeWashed> washable;

    void setDirty(int count) const { pixels->CountA = count; }
};

// `initialDirt` 0 makes one that never gets its totals.
inline CountedWashable makeCountedWashable(TestRuntime& rt, const std::string& name,
                                           int initialDirt, float target = 90.0f) {
    auto& o = rt.scene().createObject(name);
    o.setActive(false);
    CountedWashable w;
    w.object = o.ref();
    auto* pixels = o.addComponent<P3dChannelCounter_Optimized>();  // no texture: never counts
    pixels->TotalAlpha = initialDirt;
    pixels->CountA = initialDirt;
    pixels->isInitialized = initialDirt != 0;
    w.pixels = engine::refTo(pixels);
    w.counter = engine::refTo(o.addComponent<Paint3D_AlphaChannelCounter>());
    auto* washable = o.addComponent<Paint3D_ObjectToBeWashed>();
    washable->ObjectName = name;
    washable->TargetWashPercentage = target;
    w.washable = engine::refTo(washable);
    o.setActive(true);
    return w;
}

}  // namespace washing_test
