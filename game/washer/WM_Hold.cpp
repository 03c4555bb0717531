/*
 * Slides the model between a rest and a held marker under the control of whoever calls it.
 * HoldMachine and GrabMachine move one shared holdTimer up or down, 0 being rest and 1 held, and
 * Pose places the body from it. There is no update of its own, so a move advances only while calls
 * keep coming, normally one per frame.
 */
#include "game/washer/WM_Hold.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "game/washer/PoseBlend.h"

namespace game {

void WM_Hold::describe(engine::ComponentTypeBuilder<WM_Hold>& t) {
    t.field("m_Body", &WM_Hold::m_Body)
        .field("defaultPos", &WM_Hold::defaultPos)
        .field("holdPos", &WM_Hold::holdPos)
        .field("holdIn", &WM_Hold::holdIn)
        .field("holdOut", &WM_Hold::holdOut)
        .field("duration", &WM_Hold::duration)
        .operation("HoldMachine", &WM_Hold::HoldMachine)
        .operation("GrabMachine", &WM_Hold::GrabMachine);
}

void WM_Hold::HoldMachine() {
    if (holdTimer >= 1.0f)
        return;
    const float dt = static_cast<float>(runtime().time().deltaTime());
    // With duration 0.25, a frame of 0.0625 s adds 0.25, so four calls go from rest to held. A
    // duration of zero gets there in one.
    holdTimer = std::clamp(duration > 0.0f ? holdTimer + dt / duration : 1.0f, 0.0f, 1.0f);
    Pose(holdIn);
}

void WM_Hold::GrabMachine() {
    if (holdTimer <= 0.0f)
        return;
    const float dt = static_cast<float>(runtime().time().deltaTime());
    holdTimer = std::clamp(duration > 0.0f ? holdTimer - dt / duration : 0.0f, 0.0f, 1.0f);
    // holdOut is read backwards, from 1 down to 0, and its value still means the share of the held
    // pose: it should be 0 at time 0 to end at rest.
    Pose(holdOut);
}

void WM_Hold::Pose(const engine::AnimationCurve& curve) {
    engine::SceneObject* body = m_Body.get();
    const engine::SceneObject* rest = defaultPos.get();
    const engine::SceneObject* held = holdPos.get();
    if (!body || !rest || !held)
        return;
    const float k = curve.evaluate(holdTimer);
    const engine::Transform& a = rest->transform();
    const engine::Transform& b = held->transform();
    body->transform().setLocalPosition(
        PoseBlend::Position(a.localPosition(), b.localPosition(), k));
    body->transform().setLocalRotation(
        PoseBlend::Rotation(a.localRotation(), b.localRotation(), k));
}

}  // namespace game
