/*
 * Answers each constant from a cache in the current runtime's game session, filling it on the
 * first request. The layer indices and the texture format are cached apart, so asking for one does
 * not resolve the other. Without a running engine both give a fallback that is not stored, so a
 * later call inside a run still resolves its own value.
 */
#include "game/core/GameConstants.h"

#include <optional>

#include "engine/core/Runtime.h"
#include "engine/services/GraphicsDevice.h"
#include "engine/services/Log.h"
#include "game/core/GameSession.h"

namespace game {

namespace {

struct Layers {
    int environment;
    int washable;
    int defaultLayer;
};

// What a run has resolved.
struct ResolvedConstants {
    // Empty means not resolved yet, so no layer index has to be set aside as a marker for that.
    std::optional<Layers> layers;
    std::optional<engine::RenderTextureFormat> rtFormat;
};

Layers layersOf(const engine::LayerTable& table) {
    return Layers{table.nameToLayer("Environment"), table.nameToLayer("Washable"),
                  table.nameToLayer("Default")};
}

// Looked up once per run, from the running engine's layer table; without a running engine,
// from the project's standard table.
Layers layers() {
    game::GameSession* session = game::GameSession::current();
    if (!session)
        return layersOf(engine::LayerTable::standard());
    // A reference into the session's state, so assigning through it is what lets the next call
    // skip the three lookups.
    std::optional<Layers>& resolved = session->state<ResolvedConstants>().layers;
    if (!resolved)
        resolved = layersOf(session->runtime().layers());
    return *resolved;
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
    game::GameSession* session = game::GameSession::current();
    if (!session) {
        // Nothing to ask; do not remember this, a device may come later.
        engine::Log::get().warning("RTFormat: no graphics device yet, using ARGB32");
        return RenderTextureFormat::ARGB32;
    }
    std::optional<RenderTextureFormat>& chosen = session->state<ResolvedConstants>().rtFormat;
    if (chosen)
        return *chosen;
    engine::GraphicsDevice& device = session->runtime().graphics();
    // The first supported format wins: a device with ARGB4444 but without ARGBHalf gets ARGB4444,
    // and one with neither gets ARGB32 without being asked about it.
    if (device.supportsRenderTextureFormat(RenderTextureFormat::ARGBHalf)) {
        chosen = RenderTextureFormat::ARGBHalf;
    } else if (device.supportsRenderTextureFormat(RenderTextureFormat::ARGB4444)) {
        chosen = RenderTextureFormat::ARGB4444;
    } else {
        chosen = RenderTextureFormat::ARGB32;
    }
    return *chosen;
}

}  // namespace game
