/*
 * Steps the washer model between its poses, one step per frame. SetState records the body's
 * current local pose and restarts animTimer, and onUpdate then advances the timer from 0 to 1,
 * turns it into a blend factor through the state's curve and hands that to Pose. Default and Hold
 * stop writing to the body once the timer reaches 1, while Shake goes on for as long as the state
 * lasts.
 */
#include "game/washer/WM_Animation.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "game/player/ComfortSettings.h"
#include "game/washer/PoseBlend.h"

namespace game {

// The SetState operation takes a number: 0 for Default, 1 for Shake, 2 for Hold.
void WM_Animation::describe(engine::ComponentTypeBuilder<WM_Animation>& t) {
    t.field("m_Body", &WM_Animation::m_Body)
        .field("defaultPos", &WM_Animation::defaultPos)
        .field("shootPos", &WM_Animation::shootPos)
        .field("holdPos", &WM_Animation::holdPos)
        .field("animState", &WM_Animation::animState)
        .field("shakeIn", &WM_Animation::shakeIn)
        .field("shakeOut", &WM_Animation::shakeOut)
        .field("shakeAmount", &WM_Animation::shakeAmount)
        .field("shakeDuration", &WM_Animation::shakeDuration)
        .field("holdIn", &WM_Animation::holdIn)
        .field("holdOut", &WM_Animation::holdOut)
        .field("holdDuration", &WM_Animation::holdDuration)
        .field("shakeSeed", &WM_Animation::shakeSeed)
        .operation("SetState", &WM_Animation::SetStateNumber);
}

void WM_Animation::SetState(AnimState state) {
    // Repeating a request must not reset the timer, or a caller asking every frame would hold the
    // move at its start.
    if (state == animState)
        return;
    animTimer = 0.0f;
    // The start pose is taken from the body itself, so a move interrupted halfway continues from
    // that point.
    if (const engine::SceneObject* body = m_Body.get()) {
        lastPos = body->transform().localPosition();
        lastRot = body->transform().localRotation();
    }
    // Must come before animState is overwritten: the way back to Default picks its curve and
    // duration by the state being left.
    lastState = animState;
    animState = state;
}

namespace {

// Progress over a move of `duration` seconds; a move without duration is over at once.
float Advance(float timer, float dt, float duration) {
    // A frame of 0.02 s in a move of 0.2 s adds 0.1, so the timer counts fractions of the move,
    // not seconds.
    const float next = duration > 0.0f ? timer + dt / duration : 1.0f;
    return std::clamp(next, 0.0f, 1.0f);
}

}  // namespace

void WM_Animation::onUpdate() {
    const engine::SceneObject* body = m_Body.get();
    if (!body)
        return;
    const float dt = static_cast<float>(runtime().time().deltaTime());
    switch (animState) {
        case AnimState::Default: {
            const engine::SceneObject* marker = defaultPos.get();
            // A missing marker leaves the timer alone, so the move waits and starts once there is
            // one.
            if (animTimer >= 1.0f || !marker)
                return;
            const bool fromHold = lastState == AnimState::Hold;
            animTimer = Advance(animTimer, dt, fromHold ? holdDuration : shakeDuration);
            const float k = (fromHold ? holdOut : shakeOut).evaluate(animTimer);
            Pose(lastPos, lastRot, *marker, k, engine::Vec3{0.0f});
            return;
        }
        case AnimState::Shake: {
            const engine::SceneObject* marker = shootPos.get();
            if (!marker)
                return;
            // The timer also scales the shake, which therefore grows in over shakeDuration. With
            // shakeAmount 1 and the timer at 0.5, the offset is at most 0.5 * 1 / 500 = 0.001
            // before the motion scale.
            animTimer = Advance(animTimer, dt, shakeDuration);
            const float k = shakeIn.evaluate(animTimer);
            // Reduced motion scales the shake down.
            shakeRandomness =
                RandomInsideUnitSphere() * (animTimer * shakeAmount / 500.0f *
                                            ComfortSettings::MotionScale(runtime().prefs()));
            shakeRandomness.z = 0.0f;  // the shake stays in the body's X-Y plane
            Pose(lastPos, lastRot, *marker, k, shakeRandomness);
            return;
        }
        case AnimState::Hold: {
            const engine::SceneObject* rest = defaultPos.get();
            const engine::SceneObject* marker = holdPos.get();
            if (animTimer >= 1.0f || !rest || !marker)
                return;
            animTimer = Advance(animTimer, dt, holdDuration);
            const float k = holdIn.evaluate(animTimer);
            // From the resting pose, wherever the body was.
            Pose(rest->transform().localPosition(), rest->transform().localRotation(), *marker, k,
                 engine::Vec3{0.0f});
            return;
        }
    }
}

// Requires a body, which onUpdate has checked. The marker's local pose is written as the body's
// local pose, so the two coincide only when they share a parent space.
void WM_Animation::Pose(const engine::Vec3& fromPos, const engine::Quat& fromRot,
                        const engine::SceneObject& marker, float k, const engine::Vec3& offset) {
    engine::SceneObject* body = m_Body.get();
    const engine::Transform& to = marker.transform();
    body->transform().setLocalPosition(PoseBlend::Position(fromPos, to.localPosition(), k) +
                                       offset);
    body->transform().setLocalRotation(PoseBlend::Rotation(fromRot, to.localRotation(), k));
}

// Draws points in the cube from -1 to 1 and rejects those outside the sphere, which keeps the
// spread even. About half the draws are accepted, so the loop ends quickly, but the number of
// values taken from random_ varies per call.
engine::Vec3 WM_Animation::RandomInsideUnitSphere() {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (;;) {
        const engine::Vec3 p{unit(random_), unit(random_), unit(random_)};
        if (glm::dot(p, p) <= 1.0f)
            return p;
    }
}

}  // namespace game
