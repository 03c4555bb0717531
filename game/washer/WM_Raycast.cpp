#include "game/washer/WM_Raycast.h"

#include <algorithm>

#include "game/player/PlayerRaycasting.h"

namespace game {

void WM_Raycast::describe(engine::ComponentTypeBuilder<WM_Raycast>& t) {
    t.field("m_PlayerCam", &WM_Raycast::m_PlayerCam)
        .field("m_ParticleEndPoint", &WM_Raycast::m_ParticleEndPoint)
        .field("m_HideMachineLength", &WM_Raycast::m_HideMachineLength)
        .field("m_ParticleLengthByAngle", &WM_Raycast::m_ParticleLengthByAngle)
        .field("m_PlayerCamTiltAngle", &WM_Raycast::m_PlayerCamTiltAngle);
}

void WM_Raycast::onEnable() {
    // A nozzle coming back starts out of the pull-back; this frame's distance decides.
    hidden = false;
    PlayerRaycasting::SetRaycastEndPtForDir(m_ParticleEndPoint.get());
}

bool WM_Raycast::MachineShouldHide() {
    // Asking twice in a frame gives the same answer: the distance that set the state also
    // keeps it.
    hidden = PlayerRaycasting::RaycastDistanceValid(
        hidden ? m_HideMachineLength + kHideReleaseMargin : m_HideMachineLength);
    return hidden;
}

bool WM_Raycast::IsInWashingRange() {
    return PlayerRaycasting::RaycastDistanceValid(DynamicWashLength());
}

float WM_Raycast::DynamicWashLength() {
    // The camera's tilt away from level, up or down alike: 0..180 degrees.
    float pitch = 0.0f;
    if (const engine::Camera* camera = m_PlayerCam.get())
        pitch = engine::eulerDegreesFromQuat(camera->transform().rotation()).x;
    if (pitch > 180.0f)
        pitch = 360.0f - pitch;
    // Without a tilt range the reach is the tilted one for any tilt, level aside.
    if (m_PlayerCamTiltAngle > 0.0f)
        xAngle = 1.0f - pitch / m_PlayerCamTiltAngle;
    else
        xAngle = pitch > 0.0f ? 0.0f : 1.0f;
    const float x = m_ParticleLengthByAngle.x;
    const float y = m_ParticleLengthByAngle.y;
    dLength = x + (y - x) * std::clamp(xAngle, 0.0f, 1.0f);
    return dLength;
}

}  // namespace game
