#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneFieldCodecs.h"
#include "engine/math/Math.h"
#include "engine/reflect/MathCodecs.h"
#include "engine/render/Camera.h"

namespace game {

// A nozzle's reach. While the nozzle is active the player's aim ray passes through the screen
// position of its jet end; from the distance the ray reports this tells whether the washer is
// too close to spray and whether the aimed-at surface is within the jet's reach, which shrinks
// as the camera tilts up or down.
class WM_Raycast : public engine::Component {
    KORVANE_COMPONENT(WM_Raycast)

    engine::Ref<engine::Camera> m_PlayerCam;
    engine::Ref<engine::SceneObject> m_ParticleEndPoint;
    float m_HideMachineLength = 1.15f;  // metres, 0..10
    // x: reach at a tilt of m_PlayerCamTiltAngle or more; y: reach looking level.
    engine::Vec2 m_ParticleLengthByAngle{4.0f, 4.45f};
    float m_PlayerCamTiltAngle = 80.0f;  // degrees, 0..90
    float xAngle = 0.0f;                 // last blend factor, for inspection
    float dLength = 0.0f;                // last reach, for inspection

    static constexpr float kHideReleaseMargin = 0.35f;  // metres

    static void describe(engine::ComponentTypeBuilder<WM_Raycast>& t);

    // The aimed-at surface is at most m_HideMachineLength away. Once the washer is pulled
    // back it stays back until the surface is kHideReleaseMargin further: pulling back moves
    // the jet end and with it the aim ray, which would otherwise carry the distance back over
    // the threshold and let the washer flicker between spraying and pulled back.
    bool MachineShouldHide();
    // The aimed-at surface is within this frame's reach.
    bool IsInWashingRange();
    // The reach for the camera's current tilt, in metres; stores xAngle and dLength.
    float DynamicWashLength();

  protected:
    // The aim ray follows the jet end of whichever nozzle became active last.
    void onEnable() override;

  private:
    bool hidden = false;  // the washer is pulled back
};

}  // namespace game
