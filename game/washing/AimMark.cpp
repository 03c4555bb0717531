/*
 * Places the aim mark late in the frame and styles it by what the aim ray hit. The position comes
 * from projecting the ray's aim point through the player's camera, while the dirt test uses the
 * hit collider and distance held by PlayerRaycasting. Each path through onLateUpdate sets both the
 * visibility and the dirt state, so neither is left over from an earlier frame.
 */
#include "game/washing/AimMark.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameConstants.h"
#include "game/player/PlayerRaycasting.h"
#include "game/washing/Paint3D_ObjectToBeWashed.h"

namespace game {

void AimMark::describe(engine::ComponentTypeBuilder<AimMark>& t) {
    t.require<engine::RectTransform>()
        .field("playerCamera", &AimMark::playerCamera)
        .field("visual", &AimMark::visual)
        .field("ring", &AimMark::ring)
        .field("dot", &AimMark::dot)
        .field("idleColor", &AimMark::idleColor)
        .field("dirtColor", &AimMark::dirtColor)
        .field("idleSize", &AimMark::idleSize)
        .field("dirtSize", &AimMark::dirtSize)
        .field("reach", &AimMark::reach);
}

bool AimMark::IsDirtyWashable(const engine::Collider* collider) {
    if (!collider)
        return false;
    const engine::SceneObject& object = collider->object();
    const auto* washable = object.getComponent<Paint3D_ObjectToBeWashed>();
    // All four conditions must hold: the layer alone would let a cleaned object count, and the
    // component alone would let one on another layer count.
    return washable && washable->enabled() && !washable->isCleaned &&
           object.layer() == GameConstants::Washable_Layer();
}

void AimMark::onLateUpdate() {
    const engine::Camera* camera = playerCamera.get();
    // The ray's state is asked for only once it is initialized; before that the aim point is null
    // and the mark hides.
    const engine::SceneObject* aimPoint =
        PlayerRaycasting::isInitialized() ? PlayerRaycasting::RaycastEndPtForDir().get() : nullptr;
    // The player's camera is off while an intro's camera flies: nothing is aimed then.
    const bool viewing = camera && camera->enabled() && camera->object().activeInHierarchy();
    // Hiding also clears the dirt state, so OverDirt() does not go on reporting the last surface.
    if (!viewing || !aimPoint) {
        ShowVisual(false);
        SetOverDirt(false);
        return;
    }
    const engine::Vec3 viewport = camera->worldToViewportPoint(aimPoint->transform().position());
    // Written as a negated test so that a depth of zero or NaN hides the mark too.
    if (!(viewport.z > 0.0f)) {
        ShowVisual(false);
        SetOverDirt(false);
        return;
    }
    if (engine::RectTransform* rect = getComponent<engine::RectTransform>()) {
        // The canvas' root rect is the screen, so the viewport point is the anchor.
        rect->setAnchors({viewport.x, viewport.y}, {viewport.x, viewport.y});
        rect->anchoredPosition = {0.0f, 0.0f};
    }
    ShowVisual(true);
    // A hit at exactly `reach` still counts. With no collider the result is false, so aiming at
    // the sky gives the idle ring.
    SetOverDirt(PlayerRaycasting::hitDistance() <= reach &&
                IsDirtyWashable(PlayerRaycasting::hitCollider().get()));
}

void AimMark::ShowVisual(bool shown) {
    engine::SceneObject* drawn = visual.get();
    if (drawn && drawn->activeSelf() != shown)
        drawn->setActive(shown);
}

void AimMark::SetOverDirt(bool overDirt) {
    overDirt_ = overDirt;
    if (engine::Image* image = ring.get())
        image->color = overDirt ? dirtColor : idleColor;
    if (engine::SceneObject* centre = dot.get(); centre && centre->activeSelf() != overDirt)
        centre->setActive(overDirt);
    if (engine::RectTransform* rect = getComponent<engine::RectTransform>()) {
        // The two anchors coincide, so sizeDelta alone sets the mark's size.
        const float side = overDirt ? dirtSize : idleSize;
        rect->sizeDelta = {side, side};
    }
}

}  // namespace game
