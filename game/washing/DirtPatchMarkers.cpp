/*
 * Finds the places where dirt is left on objects close to their washing target and puts a given
 * list of screen markers on them. Recount turns each qualifying object's last shrunk readback into
 * world points, which stay in points_ until the next recount. Every late update in play projects
 * those stored points through the camera again, so markers follow the view between recounts. Place
 * runs before Show, so a marker already has its position and its dot or arrow when it is switched
 * on. While the camera is off or the game paused, the markers are hidden and the recount timer
 * stands still, but the points are kept.
 */
#include "game/washing/DirtPatchMarkers.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Runtime.h"
#include "engine/core/SceneFieldCodecs.h"
#include "engine/reflect/ContainerCodecs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameSession.h"
#include "game/washing/LevelInPlay.h"
#include "game/washing/P3dChannelCounter_Optimized.h"
#include "game/washing/Paint3D_AlphaChannelCounter.h"
#include "game/washing/Paint3D_ObjectToBeWashed.h"
#include "game/washing/Paint3D_OurMainObjective.h"
#include "paint/DirtIslands.h"
#include "paint/TexelSurfaceMapCache.h"

namespace game {

void DirtPatchMarkers::describe(engine::ComponentTypeBuilder<DirtPatchMarkers>& t) {
    t.field("playerCamera", &DirtPatchMarkers::playerCamera)
        .field("markers", &DirtPatchMarkers::markers)
        .field("dots", &DirtPatchMarkers::dots)
        .field("arrows", &DirtPatchMarkers::arrows)
        .field("edgeMargin", &DirtPatchMarkers::edgeMargin)
        .field("recountInterval", &DirtPatchMarkers::recountInterval);
}

bool DirtPatchMarkers::NearTarget(const Paint3D_AlphaChannelCounter& counter) {
    // Until the totals are taken, WashedPercentage is still its initial 0 and says nothing about
    // the object.
    if (!counter.P3d_HasAssigned)
        return false;
    const float washed = counter.WashedPercentage;
    const float target = counter.TargetPercentage;
    const float mayKeep = std::max(0.0f, 100.0f - target);
    const float above = (100.0f - washed) - mayKeep;
    // The second test is the wider one only for targets below 75. With a target of 50, 50 points
    // of dirt may stay and a fifth of that is 10, so 40 washed already qualifies; with a target of
    // 90 the fifth is only 2, and the fixed 5 points decide, from 85 washed on.
    return target - washed <= kNearPoints || above <= mayKeep / 5.0f;
}

std::vector<engine::Vec3> DirtPatchMarkers::SpeckPoints(const Paint3D_ObjectToBeWashed& washable) {
    std::vector<engine::Vec3> out;
    const Paint3D_AlphaChannelCounter* counter = washable.alphaCounter.get();
    const P3dChannelCounter_Optimized* pixels = counter ? counter->p3DChannel.get() : nullptr;
    const auto* filter = washable.getComponent<engine::MeshFilter>();
    const paint::PaintTexture* dirt = pixels ? pixels->PaintableTexture.get() : nullptr;
    if (!pixels || !filter || !filter->mesh || !dirt || !dirt->current())
        return out;
    const std::vector<std::uint8_t>* texels = pixels->ShrunkTexels();
    if (!texels)
        return out;
    const paint::DirtIslands islands(*texels, pixels->ShrunkWidth(), pixels->ShrunkHeight(),
                                     pixels->MinimumAlpha());
    if (islands.count() == 0)
        return out;
    auto& cache = washable.runtime().system<paint::TexelSurfaceMapCache>();
    // The islands come from the shrunk readback, while the surface map is asked for at the dirt
    // texture's full size.
    const auto map = cache.get(filter->mesh, dirt->current()->width(), dirt->current()->height());
    std::vector<paint::DirtIslands::Island> found = islands.islands(*map);
    // With too few markers, an object's smallest patches are the first of its own to go without;
    // the stable sort keeps equally large ones in the order they were found.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.texels > b.texels; });
    const engine::Transform& place = washable.object().transform();
    for (const paint::DirtIslands::Island& island : found) {
        if (island.hasPoint)
            out.push_back(place.transformPoint(island.point));
    }
    return out;
}

void DirtPatchMarkers::Recount() {
    // Reset ahead of the early return, so that without a level the next search still waits a full
    // interval.
    sinceRecount_ = 0.0f;
    points_.clear();
    const auto* level = GameSession::of(runtime()).provider<LevelInPlay>();
    engine::Component* owner = nullptr;
    Paint3D_OurMainObjective* objective = level ? level->PlayedObjective(owner) : nullptr;
    if (!objective)
        return;
    for (const engine::Ref<Paint3D_ObjectToBeWashed>& entry : objective->m_WashingObjects) {
        const Paint3D_ObjectToBeWashed* washable = entry.get();
        const Paint3D_AlphaChannelCounter* counter =
            washable ? washable->alphaCounter.get() : nullptr;
        if (!counter || washable->isCleaned || !NearTarget(*counter))
            continue;
        for (const engine::Vec3& point : SpeckPoints(*washable))
            points_.push_back(point);
    }
}

void DirtPatchMarkers::onLateUpdate() {
    const engine::Camera* camera = playerCamera.get();
    const bool viewing = camera && camera->enabled() && camera->object().activeInHierarchy();
    const bool paused = runtime().time().timeScale() <= 0.0;
    if (!viewing || paused) {
        Show(0);
        return;
    }
    sinceRecount_ += static_cast<float>(runtime().time().deltaTime());
    if (sinceRecount_ >= recountInterval)
        Recount();
    const std::size_t count = std::min(points_.size(), markers.size());
    for (std::size_t i = 0; i < count; ++i) {
        // An empty marker slot still uses up its index, so the point at that index goes unmarked.
        if (engine::RectTransform* marker = markers[i].get())
            Place(*marker, i, points_[i], *camera);
    }
    Show(count);
}

void DirtPatchMarkers::Place(engine::RectTransform& marker, std::size_t index,
                             const engine::Vec3& world, const engine::Camera& camera) {
    engine::Vec3 viewport = camera.worldToViewportPoint(world);
    const bool inFront = viewport.z > 0.0f;
    const bool onScreen = inFront && viewport.x >= 0.0f && viewport.x <= 1.0f &&
                          viewport.y >= 0.0f && viewport.y <= 1.0f;
    engine::Vec2 at{viewport.x, viewport.y};
    float angle = 0.0f;
    if (!onScreen) {
        // Toward the point from the screen's middle; a point behind the camera shows mirrored.
        engine::Vec2 toward = at - engine::Vec2{0.5f};
        if (!inFront)
            toward = -toward;
        // A point straight behind the camera gives no direction, and the division below would be
        // by almost zero. It is sent to (0.5, edgeMargin) instead.
        if (glm::dot(toward, toward) < 1e-8f)
            toward = {0.0f, -1.0f};
        const float reach = 0.5f - edgeMargin;
        // Scales the longer axis to end exactly edgeMargin short of the border. With a margin of
        // 0.05, a point in front at (1.5, 0.75) gives toward (1, 0.25), reach and scale 0.45, and
        // so a marker at (0.95, 0.6125).
        const float scale = reach / std::max(std::abs(toward.x), std::abs(toward.y));
        at = engine::Vec2{0.5f} + toward * scale;
        angle = std::atan2(toward.y, toward.x);
    }
    marker.setAnchors(at, at);
    marker.anchoredPosition = {0.0f, 0.0f};
    marker.transform().setLocalRotation(glm::angleAxis(angle, engine::Vec3{0.0f, 0.0f, 1.0f}));
    // The dot and arrow lists are separate from the markers and may be shorter, hence the index
    // checks.
    if (index < dots.size()) {
        if (engine::SceneObject* dot = dots[index].get(); dot && dot->activeSelf() != onScreen)
            dot->setActive(onScreen);
    }
    if (index < arrows.size()) {
        if (engine::SceneObject* arrow = arrows[index].get();
            arrow && arrow->activeSelf() == onScreen)
            arrow->setActive(!onScreen);
    }
}

void DirtPatchMarkers::Show(std::size_t count) {
    shown_ = 0;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        engine::RectTransform* marker = markers[i].get();
        if (!marker)
            continue;
        const bool shown = i < count;
        if (marker->object().activeSelf() != shown)
            marker->object().setActive(shown);
        if (shown)
            ++shown_;
    }
}

}  // namespace game
