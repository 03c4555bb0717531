/*
 * Puts a snapshot back in two stages, matching saved washables to live ones by path. check()
 * changes nothing and compares level, washables and mask sizes; begin() sets the play time.
 * applyWhenReady() returns false, having changed nothing, until the spray has started and the
 * masks exist, then does the rest in one call. The path map is built afresh in each call, so no
 * washable pointer is kept between frames.
 */
#include "game/resume/LevelStateRestore.h"

#include <algorithm>
#include <map>

#include "engine/character/FirstPersonController.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Texture.h"
#include "engine/services/Log.h"
#include "game/resume/LevelStateCapture.h"
#include "game/resume/ResumableLevel.h"
#include "game/washer/WM_Spray.h"
#include "game/washing/P3dChannelCounter_Optimized.h"
#include "game/washing/Paint3D_ObjectToBeWashed.h"
#include "paint/PaintTexture.h"

namespace game {

namespace {

// emplace() would keep the first of two equal paths, but washables() has already made them unique,
// so the map's size is the number of live washables.
std::map<std::string, Paint3D_ObjectToBeWashed*> byPath(engine::Runtime& runtime) {
    std::map<std::string, Paint3D_ObjectToBeWashed*> found;
    for (const LevelStateCapture::Named& named : LevelStateCapture::washables(runtime))
        found.emplace(named.path, named.washable);
    return found;
}

// The size the washable's mask is made at (the texture clamps its authored size).
bool maskSizeFits(const Paint3D_ObjectToBeWashed& washable, const WashableSnapshot& state) {
    // Before the mask exists there are no texels to measure, so the authored size is clamped as
    // the texture will do it: an authored side of 0 is compared as 1. Once texels exist, their
    // real size decides.
    const paint::PaintTexture* mask = washable.alphaP3dTexture.get();
    if (!mask)
        return false;
    if (const std::shared_ptr<engine::Texture> texels = mask->current())
        return texels->width() == state.maskWidth && texels->height() == state.maskHeight;
    const auto side = [](int authored) {
        return std::clamp(authored, 1, paint::PaintTexture::kMaxSide);
    };
    return side(mask->width) == state.maskWidth && side(mask->height) == state.maskHeight;
}

// A washable without a mask texture counts as ready, as there is nothing to wait for.
bool maskReady(const Paint3D_ObjectToBeWashed& washable) {
    const paint::PaintTexture* mask = washable.alphaP3dTexture.get();
    return !mask || mask->isActivated();
}

// Writes only the alpha channel and leaves the colour bytes alone. When the texels are absent or
// of another size it does nothing, because the saved values would land on the wrong pixels.
void putMaskBack(Paint3D_ObjectToBeWashed& washable, const WashableSnapshot& state) {
    paint::PaintTexture* mask = washable.alphaP3dTexture.get();
    const std::shared_ptr<engine::Texture> texels = mask ? mask->current() : nullptr;
    if (!texels || texels->width() != state.maskWidth || texels->height() != state.maskHeight)
        return;
    std::vector<std::uint8_t>& rgba = texels->data();
    for (std::size_t i = 0; i < state.maskAlpha.size(); ++i)
        rgba[i * 4 + 3] = state.maskAlpha[i];
    // The bytes were changed directly through data(), so both the texture and the paint texture
    // above it have to be told.
    texels->markAllChanged();
    mask->markModified();
}

}  // namespace

std::optional<std::string> LevelStateRestore::check(engine::Runtime& runtime,
                                                    const ResumableLevel& level) const {
    if (snapshot_.level != level.PlayedLevel())
        return "it is the state of level " + std::to_string(snapshot_.level + 1) +
               ", not of level " + std::to_string(level.PlayedLevel() + 1);
    const auto live = byPath(runtime);
    // With the counts equal, finding each distinct saved path below proves that both sides hold
    // the same washables; without this test an extra live washable would go unnoticed.
    if (live.size() != snapshot_.washables.size())
        return "it holds " + std::to_string(snapshot_.washables.size()) +
               " washables, and the level has " + std::to_string(live.size());
    for (const WashableSnapshot& state : snapshot_.washables) {
        const auto found = live.find(state.path);
        if (found == live.end())
            return "the level has no washable '" + state.path + "'";
        // A state saved without a mask has no size to compare.
        if (state.hasMask() && !maskSizeFits(*found->second, state))
            return "the dirt mask of '" + state.path + "' is " + std::to_string(state.maskWidth) +
                   "x" + std::to_string(state.maskHeight) + ", not the size this device makes it";
    }
    return std::nullopt;
}

void LevelStateRestore::begin(ResumableLevel& level) const {
    level.SetPlayedSeconds(snapshot_.playTime);
}

bool LevelStateRestore::applyWhenReady(engine::Runtime& runtime, const ResumableLevel& level,
                                       WM_Spray* spray, bool force) const {
    const auto live = byPath(runtime);
    if (!force) {
        // A null spray holds nothing up.
        if (spray && !spray->hasStarted())
            return false;
        for (const WashableSnapshot& state : snapshot_.washables) {
            const auto found = live.find(state.path);
            // A saved washable that is no longer in the level does not hold the others back; the
            // loop below skips it too.
            if (found != live.end() && !maskReady(*found->second))
                return false;
        }
    }
    for (const WashableSnapshot& state : snapshot_.washables) {
        const auto found = live.find(state.path);
        if (found == live.end())
            continue;
        Paint3D_ObjectToBeWashed& washable = *found->second;
        // Counts are put back for clean and dirty washables alike, but only if they were saved and
        // the object has a counter.
        if (state.counted) {
            if (auto* counter = washable.getComponent<P3dChannelCounter_Optimized>())
                counter->RestoreCounts(state.totalDirt, state.dirtLeft);
        }
        // A clean washable needs no mask: ResumeClean() takes the place of the texel copy, even if
        // a mask was saved.
        if (state.clean) {
            washable.ResumeClean();
        } else if (state.hasMask()) {
            // Reachable only when forced, since otherwise the loop above has already returned
            // false.
            if (!maskReady(washable))
                engine::Log::get().warning("resuming level " + std::to_string(snapshot_.level + 1) +
                                           ": the dirt mask of '" + state.path +
                                           "' was not made in time; it starts dirty");
            putMaskBack(washable, state);
        }
    }
    // The nozzle is changed only when it differs from the one in use.
    if (spray && spray->index != snapshot_.nozzle)
        spray->ChangeNozzle(snapshot_.nozzle);
    if (engine::SceneObject* body = level.PlayerBody()) {
        // The view is split over two transforms: the body takes the heading, and the camera takes
        // the pitch as a local rotation on top of it.
        body->transform().setPositionAndRotation(snapshot_.position, snapshot_.heading);
        if (auto* walker = body->getComponent<engine::FirstPersonController>()) {
            if (engine::Transform* camera = walker->cameraTransform())
                camera->setLocalRotation(snapshot_.pitch);
        }
        // The body was moved through its transform, so physics is brought in line before anything
        // queries the new position.
        engine::PhysicsWorld::of(runtime).syncTransforms();
    }
    return true;
}

}  // namespace game
