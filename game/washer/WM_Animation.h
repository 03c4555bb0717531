#pragma once

#include <cstdint>
#include <random>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/SceneFieldCodecs.h"
#include "engine/math/Math.h"
#include "engine/reflect/EnumCodec.h"
#include "engine/reflect/MathCodecs.h"
#include "game/washer/AnimState.h"

namespace game {

// Moves the held washer model between its resting, spraying (with a shake) and pulled-back
// poses, each given by a marker object whose local pose is read every frame. A new move
// starts from wherever the model is, so moves can be cut short in either direction.
class WM_Animation : public engine::Component {
    KORVANE_COMPONENT(WM_Animation)

    engine::Ref<engine::SceneObject> m_Body;
    engine::Ref<engine::SceneObject> defaultPos;
    engine::Ref<engine::SceneObject> shootPos;
    engine::Ref<engine::SceneObject> holdPos;
    AnimState animState = AnimState::Default;
    engine::AnimationCurve shakeIn = engine::AnimationCurve::easeInOut(0, 0, 1, 1);
    engine::AnimationCurve shakeOut = engine::AnimationCurve::easeInOut(0, 0, 1, 1);
    float shakeAmount = 1.0f;    // 0..2
    float shakeDuration = 0.2f;  // seconds, 0..2
    engine::AnimationCurve holdIn = engine::AnimationCurve::easeInOut(0, 0, 1, 1);
    engine::AnimationCurve holdOut = engine::AnimationCurve::easeInOut(0, 0, 1, 1);
    float holdDuration = 0.25f;  // seconds, 0..2
    float animTimer = 0.01f;
    engine::Vec3 shakeRandomness{0.0f};
    engine::Vec3 lastPos{0.0f};
    engine::Quat lastRot{0.0f, 0.0f, 0.0f, 0.0f};  // w, x, y, z: all zero until a change
    AnimState lastState = AnimState::Default;
    // Seed of the shake's random offsets, so runs repeat.
    std::uint32_t shakeSeed = 0x5a4b;

    static void describe(engine::ComponentTypeBuilder<WM_Animation>& t);

    // Requests a pose; the same state again changes nothing.
    void SetState(AnimState state);

  protected:
    void onCreate() override { random_.seed(shakeSeed); }
    void onUpdate() override;

  private:
    void SetStateNumber(int state) { SetState(static_cast<AnimState>(state)); }
    // Moves the body from (fromPos, fromRot) towards the marker by k.
    void Pose(const engine::Vec3& fromPos, const engine::Quat& fromRot,
              const engine::SceneObject& marker, float k, const engine::Vec3& offset);
    // A random point inside the unit sphere.
    engine::Vec3 RandomInsideUnitSphere();

    std::minstd_rand random_;
};

}  // namespace game
