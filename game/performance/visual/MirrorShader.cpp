/*
 * Each frame this shifts the main texture of the object's material by the horizontal input axis,
 * weighted by the distance to the player, and can also turn the object. onStart either disables
 * the component on low memory classes or passes the player to SetTarget. SetTarget prepares the
 * two rotations and the material, and until it has received a target onUpdate returns at once.
 */
#include "game/performance/visual/MirrorShader.h"

#include <glm/glm.hpp>

#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperty.h"
#include "engine/services/Log.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/performance/PerformanceSettings.h"

namespace game {

namespace {

// The picture moves by this fraction of the axis value per frame at the mirror itself.
constexpr float kShiftDivisor = 50.0f;

// Blend of two rotations along the shorter way, normalised.
engine::Quat blend(engine::Quat from, engine::Quat to, float t) {
    // A quaternion and its negation are the same rotation, so a negative dot product means the
    // blend would take the long way round unless one end is flipped.
    if (glm::dot(from, to) < 0.0f)
        to = -to;
    // A linear mix comes out shorter than unit length: halfway between two quaternions whose dot
    // product is 0 the length is about 0.71.
    return glm::normalize(from * (1.0f - t) + to * t);
}

}  // namespace

MirrorShader::MirrorShader() : textID(engine::ShaderProperty::toId("_MainTex")) {}

void MirrorShader::describe(engine::ComponentTypeBuilder<MirrorShader>& t) {
    t.field("xOffsetSpeed", &MirrorShader::xOffsetSpeed)
        .field("XOffsetDistance", &MirrorShader::XOffsetDistance)
        .field("RotateMirror", &MirrorShader::RotateMirror)
        .field("RotationDistance", &MirrorShader::RotationDistance)
        .field("InitRotation", &MirrorShader::InitRotation)
        .field("TargetRotation", &MirrorShader::TargetRotation)
        .field("m_Horizontal", &MirrorShader::m_Horizontal);
}

void MirrorShader::onStart() {
    if (PerformanceSettings::GetRamIndex() <= kHighestStillClass) {
        setEnabled(false);
        return;
    }
    if (GamePlayHandler* handler = GamePlayHandler::Instance.get())
        SetTarget(handler->Player.get());
}

void MirrorShader::SetTarget(engine::SceneObject* target) {
    isInitialized = target != nullptr;
    if (!isInitialized)
        return;
    targetObject = target->ref();
    initRot = engine::quatFromEulerDegrees(InitRotation);
    targetRot = engine::quatFromEulerDegrees(TargetRotation);
    if (auto* renderer = getComponent<engine::MeshRenderer>()) {
        // Called for its effect, before sharedMaterial(), because mat has to be the mirror's own
        // instance.
        renderer->material();
        mat = renderer->sharedMaterial();
    } else {
        engine::Log::get().warning("MirrorShader on '" + object().name() +
                                   "': no MeshRenderer, the picture cannot move");
    }
}

void MirrorShader::onUpdate() {
    if (!isInitialized)
        return;
    engine::SceneObject* target = targetObject.get();
    if (!target)
        return;  // the player went with its scene
    distanceFromPlayer = glm::distance(transform().position(), target->transform().position());

    const float axis = runtime().input().getAxis(m_Horizontal);
    // With speed 1, XOffsetDistance 25 and axis 1, a player 5 away adds (1 - 0.2) / 50 = 0.016,
    // one at 25 adds 0 and one at 50 adds -0.02.
    texOffset +=
        axis * xOffsetSpeed *
        ((1.0f - distanceFromPlayer / static_cast<float>(XOffsetDistance)) / kShiftDivisor);
    if (mat)
        mat->setTextureOffset(textID, {texOffset, 0.0f});

    if (RotateMirror && distanceFromPlayer < static_cast<float>(RotationDistance)) {
        // The strict test above keeps t above 0 and at most 1, and rules out dividing by a zero
        // RotationDistance. With 10, a player 4 away gives t = 0.6.
        const float t = 1.0f - distanceFromPlayer / static_cast<float>(RotationDistance);
        transform().setLocalRotation(blend(initRot, targetRot, t));
    }
}

}  // namespace game
