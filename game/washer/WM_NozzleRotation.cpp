/*
 * Turns the nozzle model over time and switches the emitters when the turn is done. RotateNozzle
 * flips isVertical first, so throughout a turn that flag names the orientation being approached,
 * and ApplyNozzlePose and FinishTurn both read it. isRotating blocks a second turn until
 * FinishTurn clears it. A turn that cannot run, or is cut off by disabling, is completed by
 * calling those two in that order.
 */
#include "game/washer/WM_NozzleRotation.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/routine/Waits.h"
#include "game/core/GameSession.h"
#include "game/washer/NozzleControls.h"
#include "game/washer/PoseBlend.h"

namespace game {

void WM_NozzleRotation::describe(engine::ComponentTypeBuilder<WM_NozzleRotation>& t) {
    t.field("CanRotate", &WM_NozzleRotation::CanRotate)
        .field("m_Nozzle", &WM_NozzleRotation::m_Nozzle)
        .field("m_ParticleBase", &WM_NozzleRotation::m_ParticleBase)
        .field("m_Duration", &WM_NozzleRotation::m_Duration)
        .field("m_rotBehave", &WM_NozzleRotation::m_rotBehave)
        .field("m_ParticleFinalRot", &WM_NozzleRotation::m_ParticleFinalRot)
        .field("defaultRotation", &WM_NozzleRotation::defaultRotation)
        .field("nozzleFinalRot", &WM_NozzleRotation::nozzleFinalRot)
        .operation("RotateNozzle", &WM_NozzleRotation::RotateNozzle);
}

// The button is shared by the scene, so each nozzle sets it to match its own CanRotate on being
// enabled.
void WM_NozzleRotation::onEnable() {
    const auto* controls = game::GameSession::of(runtime()).provider<NozzleControls>();
    if (!controls)
        return;
    engine::SceneObject* button = controls->RotateNozzleButton();
    if (button && button->activeSelf() != CanRotate)
        button->setActive(CanRotate);
}

void WM_NozzleRotation::onDisable() {
    // Deactivating the nozzle ends the turn routine; finish the turn so that selecting this
    // nozzle again finds it at rest in the orientation it was turning to.
    if (isRotating) {
        ApplyNozzlePose(1.0f);
        FinishTurn();
    }
}

void WM_NozzleRotation::RotateNozzle() {
    if (isRotating)
        return;
    isRotating = true;
    isVertical = !isVertical;
    if (!startRoutine(RotateNozzleRoutine())) {
        // Not live: a turn that cannot run is done at once.
        ApplyNozzlePose(1.0f);
        FinishTurn();
    }
}

engine::Routine WM_NozzleRotation::RotateNozzleRoutine() {
    co_await engine::WaitEndOfFrame{};
    float t = 0.0f;
    while (t < 1.0f) {
        const float dt = static_cast<float>(runtime().time().deltaTime());
        // With m_Duration 0.35, a frame of 0.07 s adds 0.2. A duration of zero finishes in a
        // single step.
        t = m_Duration > 0.0f ? t + dt / m_Duration : 1.0f;
        ApplyNozzlePose(std::clamp(m_rotBehave.evaluate(t), 0.0f, 1.0f));
        // Also waits after the last step, so the emitters snap one frame after the nozzle has
        // reached its final pose, and isRotating stays set until then.
        co_await engine::NextFrame{};
    }
    FinishTurn();
}

void WM_NozzleRotation::ApplyNozzlePose(float k) {
    engine::SceneObject* nozzle = m_Nozzle.get();
    if (!nozzle)
        return;
    // With the default rotations, a turn to vertical at k 0.5 stands at 45 degrees; a turn back
    // runs the same path from 90 to 0.
    const engine::Quat& from = isVertical ? defaultRotation : nozzleFinalRot;
    const engine::Quat& to = isVertical ? nozzleFinalRot : defaultRotation;
    nozzle->transform().setLocalRotation(PoseBlend::Rotation(from, to, k));
}

// Moves only the emitter parent, so the nozzle model must already have been posed. Clearing
// isRotating happens even without an emitter parent, or no further turn could start.
void WM_NozzleRotation::FinishTurn() {
    if (engine::SceneObject* base = m_ParticleBase.get()) {
        base->transform().setLocalRotation(isVertical
                                               ? engine::quatFromEulerDegrees(m_ParticleFinalRot)
                                               : engine::kIdentityRotation);
    }
    isRotating = false;
}

}  // namespace game
