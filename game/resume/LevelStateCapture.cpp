/*
 * Copies the state of the running level into a LevelSnapshot. take() reads the level, the player
 * and the nozzle, then goes through the list from washables() and turns each entry into a
 * WashableSnapshot. The result holds values only, with no pointers into the scene, so it can be
 * used after the scene has moved on.
 */
#include "game/resume/LevelStateCapture.h"

#include <map>

#include "engine/character/FirstPersonController.h"
#include "engine/core/Runtime.h"
#include "engine/render/Texture.h"
#include "game/resume/ResumableLevel.h"
#include "game/washer/WM_Spray.h"
#include "game/washing/P3dChannelCounter_Optimized.h"
#include "game/washing/Paint3D_ObjectToBeWashed.h"
#include "paint/PaintTexture.h"

namespace game {

namespace {

std::string pathOf(const engine::SceneObject& object) {
    std::string path = object.name();
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->object().name() + "/" + path;
    return path;
}

WashableSnapshot snapshotOf(const LevelStateCapture::Named& named) {
    const Paint3D_ObjectToBeWashed& washable = *named.washable;
    WashableSnapshot state;
    state.path = named.path;
    state.clean = washable.isCleaned;
    // Until the counter is initialized its figures are left out: counted stays false and both
    // counts stay 0.
    if (const auto* counter = washable.getComponent<P3dChannelCounter_Optimized>();
        counter && counter->isInitialized) {
        state.counted = true;
        state.totalDirt = counter->TotalAlpha;
        state.dirtLeft = counter->CountA;
    }
    const paint::PaintTexture* mask = washable.alphaP3dTexture.get();
    const std::shared_ptr<engine::Texture> texels = mask ? mask->current() : nullptr;
    // A clean object's mask is on its way out and no longer counts: it resumes clean.
    if (texels && !state.clean) {
        state.maskWidth = texels->width();
        state.maskHeight = texels->height();
        // Four bytes per texel with alpha last: a 2 x 1 texture has 8 bytes, and its alphas are at
        // 3 and 7.
        const std::vector<std::uint8_t>& rgba = texels->data();
        state.maskAlpha.resize(rgba.size() / 4);
        for (std::size_t i = 0; i < state.maskAlpha.size(); ++i)
            state.maskAlpha[i] = rgba[i * 4 + 3];
    }
    return state;
}

}  // namespace

// Lists the enabled washables that are not about to be destroyed. Objects sharing a path are told
// apart by order: the first keeps "Yard/Car", the second becomes "Yard/Car#2". Skipped objects
// take no number, so the names depend on the search order and on which washables are enabled.
std::vector<LevelStateCapture::Named> LevelStateCapture::washables(engine::Runtime& runtime) {
    std::vector<Named> found;
    std::map<std::string, int> seen;
    for (Paint3D_ObjectToBeWashed* washable :
         runtime.findObjectsOfType<Paint3D_ObjectToBeWashed>()) {
        if (!washable->enabled() || washable->isDestroyPending())
            continue;
        std::string path = pathOf(washable->object());
        const int occurrence = ++seen[path];
        if (occurrence > 1)
            path += "#" + std::to_string(occurrence);
        found.push_back(Named{washable, std::move(path)});
    }
    return found;
}

// Whatever is absent keeps its default: no body leaves the position at zero and both rotations at
// identity, no camera leaves only the pitch so, and no spray gives nozzle 0.
LevelSnapshot LevelStateCapture::take(engine::Runtime& runtime, const ResumableLevel& level,
                                      const WM_Spray* spray) {
    LevelSnapshot snapshot;
    snapshot.level = level.PlayedLevel();
    snapshot.playTime = level.PlayedSeconds();
    if (const engine::SceneObject* body = level.PlayerBody()) {
        snapshot.position = body->transform().position();
        snapshot.heading = body->transform().rotation();
        if (const auto* walker = body->getComponent<engine::FirstPersonController>()) {
            if (const engine::Transform* camera = walker->cameraTransform())
                snapshot.pitch = camera->localRotation();
        }
    }
    snapshot.nozzle = spray ? spray->index : 0;
    for (const Named& named : washables(runtime))
        snapshot.washables.push_back(snapshotOf(named));
    return snapshot;
}

}  // namespace game
