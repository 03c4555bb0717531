/*
 * Drives a first-person body from input axes. Each physics step turns the move axes into a wanted
 * velocity, lets a CapsuleMover carry the feet and keeps the position before and after. Each frame
 * turns the view, then places the transform between those two positions. The simulation lives in
 * state_, and the transform just displays it: shown_ holds what was last written there, so a
 * difference means other code moved the body. Both loops check for that before writing a position,
 * or the move would be lost.
 */
#include "engine/character/FirstPersonController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/character/CapsuleMover.h"
#include "engine/core/LayerTable.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

const Vec3 kUp{0.0f, 1.0f, 0.0f};
const Vec3 kRight{1.0f, 0.0f, 0.0f};
// A transform further than this from where the body put it has been moved from outside.
constexpr float kOutsideMoveTolerance = 1e-4f;

float finiteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

// The finite check has to come first, since std::max(NaN, 0) returns NaN. Infinity counts as 0
// too.
float speedOf(float authored) {
    return std::max(finiteOr(authored, 0.0f), 0.0f);
}

// Tilt of a rotation's forward axis from level, degrees; positive pointing down.
float pitchOf(const Quat& rotation) {
    const Vec3 forward = rotation * Vec3{0.0f, 0.0f, 1.0f};
    const float level = std::sqrt(forward.x * forward.x + forward.z * forward.z);
    // atan2 with a level length of zero or more stays within ±90 degrees, even straight down. A
    // forward of (0, -0.5, 0.866) gives 30.
    return glm::degrees(std::atan2(-forward.y, level));
}

}  // namespace

void FirstPersonController::describe(ComponentTypeBuilder<FirstPersonController>& t) {
    t.field("walkSpeed", &FirstPersonController::walkSpeed)
        .field("runSpeed", &FirstPersonController::runSpeed)
        .field("isWalking", &FirstPersonController::isWalking)
        .field("canRun", &FirstPersonController::canRun)
        .field("stepInterval", &FirstPersonController::stepInterval)
        .field("gravity", &FirstPersonController::gravity)
        .field("capsuleRadius", &FirstPersonController::capsuleRadius)
        .field("capsuleHeight", &FirstPersonController::capsuleHeight)
        .field("stepOffset", &FirstPersonController::stepOffset)
        .field("slopeLimit", &FirstPersonController::slopeLimit)
        .field("collisionLayers", &FirstPersonController::collisionLayers)
        .field("lookSensitivity", &FirstPersonController::lookSensitivity)
        .field("invertLook", &FirstPersonController::invertLook)
        .field("pitchLimit", &FirstPersonController::pitchLimit)
        .field("camera", &FirstPersonController::camera)
        .field("playsOwnFootsteps", &FirstPersonController::playsOwnFootsteps)
        .field("inputEnabled", &FirstPersonController::inputEnabled)
        .field("interpolate", &FirstPersonController::interpolate)
        .operation("EnableInput", &FirstPersonController::EnableInput)
        .operation("DisableInput", &FirstPersonController::DisableInput);
}

// shouldWalk lasts only while shouldRun is false; otherwise the next physics step sets the walk
// mode again from the run key.
void FirstPersonController::SetWalkState(bool shouldWalk, bool shouldRun) {
    isWalking = shouldWalk;
    canRun = shouldRun;
}

SceneObject* FirstPersonController::cameraObject() const {
    if (SceneObject* set = camera.get())
        return set;
    const Transform& body = transform();
    // The search starts at the children because look() overwrites the local rotation of what is
    // found, which on the body itself would wipe out its yaw.
    for (std::size_t i = 0; i < body.childCount(); ++i) {
        if (const Camera* found = body.child(i)->object().getComponentInChildren<Camera>(true))
            return &found->object();
    }
    return nullptr;
}

Transform* FirstPersonController::cameraTransform() const {
    SceneObject* o = cameraObject();
    return o ? &o->transform() : nullptr;
}

float FirstPersonController::pitch() const {
    const Transform* t = cameraTransform();
    return t ? pitchOf(t->localRotation()) : 0.0f;
}

MoverSettings FirstPersonController::moverSettings() const {
    MoverSettings s;
    s.radius = capsuleRadius;
    s.height = capsuleHeight;
    s.stepOffset = stepOffset;
    s.slopeLimitDegrees = slopeLimit;
    s.layerMask = collisionLayers.value;
    // Sanitizing keeps the capsule valid: radius 0.5 with height 0.6 comes out as height 1.0, a
    // sphere.
    return s.sanitized();
}

void FirstPersonController::onEnable() {
    // Wherever the body is now, it finds its floor again at the next physics step.
    shown_.reset();
    // With shown_ empty the distance test is skipped, so the current position is taken over even
    // if the body has not moved.
    adoptOutsideMove();
}

bool FirstPersonController::adoptOutsideMove() {
    const Vec3 now = transform().position();
    if (shown_ && glm::length(now - *shown_) <= kOutsideMoveTolerance)
        return false;
    state_ = MoverState{};
    state_.feet = now;
    // Both ends of the blend move together, otherwise the next frames would slide the body across
    // from its old place.
    previousFeet_ = now;
    velocity_ = Vec3{0.0f};
    shown_ = now;
    return true;
}

void FirstPersonController::show(const Vec3& feet) {
    transform().setPosition(feet);
    // Read back rather than copied from feet, so that rounding inside the transform is not
    // mistaken for an outside move.
    shown_ = transform().position();
}

void FirstPersonController::onStart() {
    warnAboutSettings();
}

void FirstPersonController::warnAboutSettings() const {
    const std::string who = "FirstPersonController on '" + object().name() + "': ";
    Log& log = Log::get();
    // The tests are negated comparisons so that NaN, which fails every comparison, is reported as
    // well.
    if (!(walkSpeed >= 0.0f) || !(runSpeed >= 0.0f))
        log.warning(who + "walk and run speeds must be zero or more; a bad one counts as 0");
    if (!(capsuleRadius > 0.0f))
        log.warning(who + "capsuleRadius must be above 0; using 1 cm");
    if (!(capsuleHeight >= 2.0f * capsuleRadius))
        log.warning(who + "capsuleHeight is below the capsule's diameter; it moves as a sphere");
    if (!(slopeLimit >= 0.0f && slopeLimit <= 90.0f))
        log.warning(who + "slopeLimit must be within 0 to 90 degrees; clamped");
    if (!(stepInterval > 0.0f) || !std::isfinite(stepInterval))
        log.warning(who + "stepInterval is not above 0; no footsteps will be counted");
    if (!cameraObject())
        log.warning(who + "no camera set and no child with a Camera; looking up and down is off");
}

Vec2 FirstPersonController::moveInput() const {
    if (!inputEnabled)
        return Vec2{0.0f};
    const Input& input = runtime().input();
    Vec2 axes{finiteOr(input.getAxis("Horizontal"), 0.0f),
              finiteOr(input.getAxis("Vertical"), 0.0f)};
    // Diagonals are no faster than straight lines.
    const float length = glm::length(axes);
    // Shorter input is left alone, so a stick at (0, 0.5) walks at half speed, while (1, 1)
    // becomes about (0.71, 0.71).
    if (length > 1.0f)
        axes /= length;
    return axes;
}

std::uint32_t FirstPersonController::queryLayers(std::vector<const Collider*>& own) {
    std::uint32_t mask = collisionLayers.value;
    for (const Collider* c : object().getComponentsInChildren<Collider>()) {
        if (!c->isLive())
            continue;
        // Listed even when its layer is already out of the mask, because the mover must not push
        // the capsule out of it.
        own.push_back(c);
        const int layer = c->object().layer();
        const std::uint32_t bit = LayerTable::maskOf(layer);
        if ((mask & bit) == 0)
            continue;
        // The whole layer goes, so other objects on it no longer block the body either. A second
        // own collider on this layer then stops at the test above.
        mask &= ~bit;
        if (runtime().layers().layerToName(layer) != "Player" && (warnedLayers_ & bit) == 0) {
            warnedLayers_ |= bit;
            Log::get().warning("FirstPersonController on '" + object().name() +
                               "': its collider on '" + c->object().name() + "' is on layer " +
                               std::to_string(layer) +
                               ", which the body now passes through; put it on \"Player\"");
        }
    }
    return mask;
}

void FirstPersonController::onFixedUpdate() {
    const float seconds = static_cast<float>(runtime().time().fixedDeltaTime());
    // Must run before the speed is chosen, as IsRunning() reads isWalking. With input disabled
    // this falls back to walking.
    if (canRun)
        isWalking = !(inputEnabled && runtime().input().getKey(kRunKey));

    const Vec2 axes = moveInput();
    const float speed = IsRunning() ? speedOf(runSpeed) : speedOf(walkSpeed);
    Vec3 forward = transform().forward();
    forward.y = 0.0f;
    // A heading that points straight up or down has no level part to normalize, so world +Z stands
    // in.
    forward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : Vec3{0.0f, 0.0f, 1.0f};
    // Forward turned a quarter about the up axis: (0, 0, 1) gives (1, 0, 0).
    const Vec3 right{forward.z, 0.0f, -forward.x};
    const Vec3 wanted = (forward * axes.y + right * axes.x) * speed;

    std::vector<const Collider*> own;
    MoverSettings settings = moverSettings();
    settings.layerMask = queryLayers(own);
    // Built anew each step, so changed fields and own colliders added or moved to another layer
    // take effect at once.
    const CapsuleMover mover(PhysicsWorld::of(runtime()), settings, std::move(own));

    // Has to precede the step, which starts from state_.feet and not from the transform. A blended
    // position left by onUpdate matches shown_ and is not adopted.
    adoptOutsideMove();
    previousFeet_ = state_.feet;
    mover.step(state_, wanted, seconds, gravity);
    show(state_.feet);
    // Taken from the distance really covered, so a body held by a wall reads near zero whatever
    // the input asks for.
    velocity_ = (state_.feet - previousFeet_) / seconds;

    const Vec3 moved = state_.feet - previousFeet_;
    const float travelled = std::sqrt(moved.x * moved.x + moved.z * moved.z);
    // Needs both input and level travel: being pushed out of an overlap makes no footsteps, nor
    // does walking on the spot against a wall.
    const bool moving = axes != Vec2{0.0f} && travelled > 0.0f;
    // The order matters: advance() is reached only for grounded walking, and it comes before
    // playsOwnFootsteps so that steps are counted even when no message is sent.
    if (state_.grounded && moving && footsteps_.advance(travelled, stepInterval) &&
        !playsOwnFootsteps)
        object().sendMessage(kFootstepMessage);
}

void FirstPersonController::onUpdate() {
    look();
    // The check runs first so that it also happens with interpolation off. After an outside move
    // there is nothing to blend.
    if (adoptOutsideMove() || !interpolate)
        return;
    const Time& time = runtime().time();
    // With steps of 0.02 s, a frame 0.005 s after the latest step gives 0.25, a quarter of the way
    // from previousFeet_ to state_.feet.
    const double intoStep = (time.time() - time.fixedTime()) / time.fixedDeltaTime();
    const float blend = std::clamp(static_cast<float>(intoStep), 0.0f, 1.0f);
    show(previousFeet_ + (state_.feet - previousFeet_) * blend);
}

void FirstPersonController::look() {
    // A paused game holds the view still.
    if (!inputEnabled || runtime().time().timeScale() <= 0.0)
        return;
    const Input& input = runtime().input();
    const float sensitivity = finiteOr(lookSensitivity, 0.0f);
    const float yaw = finiteOr(input.getAxis("Mouse X"), 0.0f) * sensitivity;
    const float tilt =
        finiteOr(input.getAxis("Mouse Y"), 0.0f) * sensitivity * (invertLook ? -1.0f : 1.0f);
    // Multiplying from the left turns about the world's up axis, so yaw stays level even if the
    // body is tilted.
    if (yaw != 0.0f)
        transform().setRotation(glm::angleAxis(glm::radians(yaw), kUp) * transform().rotation());
    Transform* view = cameraTransform();
    if (tilt != 0.0f && view) {
        const float limit = std::clamp(finiteOr(pitchLimit, 80.0f), 0.0f, 90.0f);
        // Pointer up looks up, which is a negative pitch.
        const float p = std::clamp(pitchOf(view->localRotation()) - tilt, -limit, limit);
        // Rebuilt from pitch alone, so any local yaw or roll on the camera is dropped. At pitch 79
        // with a tilt of -3 and a limit of 80, the view stops at 80.
        view->setLocalRotation(glm::angleAxis(glm::radians(p), kRight));
    }
}

}  // namespace engine
