#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/SceneFieldCodecs.h"

namespace game {

// A separate pose stepper with the washer's pose model, for scene events to bind: each call
// moves the model one frame's worth towards its held pose or back to rest.
class WM_Hold : public engine::Component {
    KORVANE_COMPONENT(WM_Hold)

    engine::Ref<engine::SceneObject> m_Body;
    engine::Ref<engine::SceneObject> defaultPos;
    engine::Ref<engine::SceneObject> holdPos;
    engine::AnimationCurve holdIn = engine::AnimationCurve::easeInOut(0, 0, 1, 1);
    engine::AnimationCurve holdOut = engine::AnimationCurve::easeInOut(0, 0, 1, 1);
    float duration = 0.25f;  // seconds, 0..2
    float holdTimer = 0.0f;

    static void describe(engine::ComponentTypeBuilder<WM_Hold>& t);

    // One frame towards the held pose; nothing once it is reached.
    void HoldMachine();
    // One frame back towards rest; nothing once at rest.
    void GrabMachine();

  private:
    void Pose(const engine::AnimationCurve& curve);
};

}  // namespace game
