#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace game {

// A fake mirror: the picture on its surface shifts sideways as the player strafes past it, by
// less the farther away the player is (and the other way beyond XOffsetDistance), and the
// mirror can turn toward TargetRotation as the player comes close. Too costly for small
// devices: on memory class 3 or lower it switches itself off at start.
class MirrorShader : public engine::Component {
    KORVANE_COMPONENT(MirrorShader)

    // Scale of the picture shift.
    float xOffsetSpeed = 1.0f;
    // Distance at which the shift changes direction.
    int XOffsetDistance = 25;
    // Turn toward TargetRotation as the player comes near.
    bool RotateMirror = false;
    // Distance below which the mirror turns.
    int RotationDistance = 10;
    // Local rotation (Euler degrees) with the player at RotationDistance or farther.
    engine::Vec3 InitRotation{0.0f};
    // Local rotation (Euler degrees) with the player at the mirror.
    engine::Vec3 TargetRotation{0.0f};

    // InitRotation and TargetRotation as rotations, taken when the target is set.
    engine::Quat initRot = engine::kIdentityRotation;
    engine::Quat targetRot = engine::kIdentityRotation;
    // The texture whose offset moves.
    int textID;
    // Last measured distance to the target.
    float distanceFromPlayer = 0.0f;
    // A target is set.
    bool isInitialized = false;
    // The player.
    engine::Ref<engine::SceneObject> targetObject;
    // The mirror's own material instance.
    std::shared_ptr<engine::Material> mat;
    // Input axis read for the shift.
    std::string m_Horizontal = "Horizontal";
    // Current horizontal texture offset.
    float texOffset = 0.0f;

    // Memory classes up to this one get a still mirror.
    static constexpr int kHighestStillClass = 3;

    MirrorShader();

    // Follows `target` from now on (none: the mirror stays still).
    void SetTarget(engine::SceneObject* target);

    static void describe(engine::ComponentTypeBuilder<MirrorShader>& t);

  protected:
    void onStart() override;
    void onUpdate() override;
};

}  // namespace game
