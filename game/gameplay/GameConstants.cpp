#include "game/gameplay/GameConstants.h"

#include "engine/core/Runtime.h"
#include "engine/services/GraphicsDevice.h"
#include "engine/services/Log.h"

namespace {

struct Layers {
    int environment;
    int washable;
    int defaultLayer;
};

// Looked up once, from the running engine's layer table (the project's standard table when
// there is none yet), and never changed afterwards.
const Layers& layers() {
    static const Layers resolved = [] {
        const engine::Runtime* runtime = engine::Runtime::current();
        const engine::LayerTable table =
            runtime ? runtime->layers() : engine::LayerTable::standard();
        return Layers{table.nameToLayer("Environment"), table.nameToLayer("Washable"),
                      table.nameToLayer("Default")};
    }();
    return resolved;
}

}  // namespace

int GameConstants::Env_Layer() {
    return layers().environment;
}

int GameConstants::Washable_Layer() {
    return layers().washable;
}

int GameConstants::Default_Layer() {
    return layers().defaultLayer;
}

engine::RenderTextureFormat GameConstants::RTFormat() {
    using engine::RenderTextureFormat;
    if (rtFormat != kFormatNotChosen)
        return rtFormat;
    engine::Runtime* runtime = engine::Runtime::current();
    if (!runtime) {
        // Nothing to ask; do not remember this, a device may come later.
        engine::Log::get().warning("RTFormat: no graphics device yet, using ARGB32");
        return RenderTextureFormat::ARGB32;
    }
    engine::GraphicsDevice& device = runtime->graphics();
    if (device.supportsRenderTextureFormat(RenderTextureFormat::ARGBHalf)) {
        rtFormat = RenderTextureFormat::ARGBHalf;
    } else if (device.supportsRenderTextureFormat(RenderTextureFormat::ARGB4444)) {
        rtFormat = RenderTextureFormat::ARGB4444;
    } else {
        rtFormat = RenderTextureFormat::ARGB32;
    }
    return rtFormat;
}
