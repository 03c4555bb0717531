#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/SceneFieldCodecs.h"
#include "engine/math/Math.h"
#include "engine/reflect/MathCodecs.h"
#include "engine/routine/Routine.h"

namespace game {

// Turns a fan nozzle between a horizontal and a vertical fan. The nozzle model turns smoothly
// over m_Duration (game time, so a paused game halts it); the emitters under m_ParticleBase
// keep their old orientation until the turn ends and then snap to the new one.
class WM_NozzleRotation : public engine::Component {
    KORVANE_COMPONENT(WM_NozzleRotation)

    bool CanRotate = true;
    bool isRotating = false;
    engine::Ref<engine::SceneObject> m_Nozzle;
    engine::Ref<engine::SceneObject> m_ParticleBase;
    float m_Duration = 0.35f;  // seconds, 0..2
    engine::AnimationCurve m_rotBehave = engine::AnimationCurve::easeInOut(0, 0, 1, 1);
    engine::Vec3 m_ParticleFinalRot{0.0f, 0.0f, 90.0f};  // emitter parent's vertical pose
    engine::Quat defaultRotation = engine::kIdentityRotation;
    engine::Quat nozzleFinalRot = engine::quatFromEulerDegrees({0.0f, 0.0f, 90.0f});
    bool isVertical = false;

    static void describe(engine::ComponentTypeBuilder<WM_NozzleRotation>& t);

    // Starts a turn to the other orientation; nothing while one is running.
    void RotateNozzle();
    engine::Routine RotateNozzleRoutine();

  protected:
    // Shows the rotate button for nozzles that turn and hides it for those that do not.
    void onEnable() override;
    // A turn cut short by switching nozzles is finished at once, so the nozzle is never left
    // half turned or stuck turning.
    void onDisable() override;

  private:
    // Nozzle model at factor k of the turn towards the current orientation.
    void ApplyNozzlePose(float k);
    // Emitter parent (and nozzle model) in the final pose of the current orientation.
    void FinishTurn();
};

}  // namespace game
