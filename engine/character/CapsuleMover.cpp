#include "engine/character/CapsuleMover.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

constexpr int kMaxSlides = 4;
constexpr int kMaxDepenetrations = 4;
// Motions shorter than this are not worth a sweep.
constexpr float kMinMove = 1e-5f;
// Depenetration moves this much further than the overlap, so the capsule ends up clear.
constexpr float kDepenetrationMargin = 1e-3f;
// The probe that reads a contact's surface normal: a ray down from this high above the
// contact, this far beyond it (away from the capsule's axis), this long.
constexpr float kProbeLift = 0.05f;
constexpr float kProbeNudge = 0.01f;
constexpr float kProbeLength = 2.0f * kProbeLift;
// A fall slowed to less than this share of itself by what it slides on counts as stopped.
constexpr float kKeptFallShare = 0.25f;
// Ledges up to a millimetre above the step offset still count as steps.
constexpr float kStepTolerance = 1e-3f;

const Vec3 kUp{0.0f, 1.0f, 0.0f};

Vec3 horizontal(const Vec3& v) {
    return Vec3{v.x, 0.0f, v.z};
}

bool isFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The normal a wall pushes back with: its level part, so sliding along it never lifts the
// capsule. A surface facing straight up or down keeps its normal.
Vec3 wallNormal(const Vec3& normal) {
    const Vec3 level = horizontal(normal);
    const float length = glm::length(level);
    return length > 1e-4f ? level / length : normal;
}

}  // namespace

CapsuleMover::CapsuleMover(PhysicsWorld& world, const MoverSettings& settings,
                           std::vector<const Collider*> ignored)
    : world_(world), settings_(settings.sanitized()), ignored_(std::move(ignored)) {}

bool CapsuleMover::isIgnored(const Collider* collider) const {
    return std::find(ignored_.begin(), ignored_.end(), collider) != ignored_.end();
}

void CapsuleMover::step(MoverState& state, const Vec3& horizontalVelocity, float seconds,
                        float gravity) const {
    if (!(seconds > 0.0f) || !std::isfinite(seconds) || !isFinite(state.feet))
        return;
    if (!std::isfinite(gravity))
        gravity = 0.0f;
    const float skin = settings_.skinWidth;
    state.feet = depenetrate(state.feet);

    Vec3 motion = isFinite(horizontalVelocity) ? horizontal(horizontalVelocity) * seconds : Vec3{0};
    const float length = glm::length(motion);
    if (length > kMinMove) {
        if (state.grounded) {
            // Along the floor, so that walking up or down a slope keeps its pace.
            const Vec3 along = motion - state.groundNormal * glm::dot(motion, state.groundNormal);
            if (glm::length(along) > kMinMove)
                motion = glm::normalize(along) * length;
        }
        const Vec3 start = state.feet;
        const SlideResult walked = slide(start, motion, SlideKind::Walk);
        state.feet = walked.feet;
        if (walked.blocked && state.grounded && settings_.stepOffset > 0.0f) {
            if (const std::optional<Vec3> stepped = stepUp(start, motion)) {
                // Stepping up counts only where it gets further than walking did.
                const Vec3 forward = glm::normalize(horizontal(motion));
                const float walkedAhead = glm::dot(horizontal(walked.feet - start), forward);
                const float steppedAhead = glm::dot(horizontal(*stepped - start), forward);
                if (steppedAhead > walkedAhead + kMinMove)
                    state.feet = *stepped;
            }
        }
    }

    if (state.grounded) {
        // Keep to the floor: down steps and slopes, up to the step offset.
        const std::optional<GroundHit> ground =
            groundBelow(state.feet, settings_.stepOffset + skin);
        if (ground && ground->walkable) {
            state.feet.y -= std::max(ground->distance - skin, -skin);
            state.groundNormal = ground->normal;
            state.verticalSpeed = 0.0f;
        } else {
            state.grounded = false;
            state.verticalSpeed = 0.0f;
        }
    }
    if (!state.grounded) {
        state.verticalSpeed -= gravity * seconds;
        const Vec3 before = state.feet;
        const SlideResult fell =
            slide(before, Vec3{0.0f, state.verticalSpeed * seconds, 0.0f}, SlideKind::Fall);
        state.feet = fell.feet;
        if (fell.landed) {
            state.grounded = true;
            state.groundNormal = fell.groundNormal;
            state.verticalSpeed = 0.0f;
        } else if (fell.blocked) {
            // Sliding down steep ground keeps the fall speed, so the slide picks up pace as a
            // frictionless one would (its vertical part is the fall's times sin² of the
            // slope). Wedged, or stopped by a ceiling, the speed drops to what the capsule
            // really managed.
            const float wanted = -state.verticalSpeed * seconds;
            const float fallen = before.y - state.feet.y;
            if (!(wanted > 0.0f && fallen >= kKeptFallShare * wanted))
                state.verticalSpeed = (state.feet.y - before.y) / seconds;
        } else if (const std::optional<GroundHit> ground = groundBelow(state.feet, 2.0f * skin);
                   ground && ground->walkable) {
            // Resting on a floor with too little fall to reach it (no gravity, say).
            state.grounded = true;
            state.groundNormal = ground->normal;
            state.verticalSpeed = 0.0f;
        }
    }
}

CapsuleMover::SlideResult CapsuleMover::slide(const Vec3& feet, Vec3 motion, SlideKind kind) const {
    const float skin = settings_.skinWidth;
    const Vec3 intended = motion;
    SlideResult result;
    result.feet = feet;
    for (int i = 0; i < kMaxSlides; ++i) {
        const float length = glm::length(motion);
        if (!(length > kMinMove))
            break;
        const Vec3 direction = motion / length;
        const std::optional<RaycastHit> hit = sweep(result.feet, direction, length + skin);
        if (!hit) {
            result.feet += motion;
            break;
        }
        const float travel = std::clamp(hit->distance - skin, 0.0f, length);
        result.feet += direction * travel;
        const Vec3 rest = direction * (length - travel);
        Vec3 normal = hit->normal;
        switch (kind) {
            case SlideKind::Walk:
                if (!settings_.isWalkable(normal)) {
                    result.blocked = true;
                    normal = wallNormal(normal);
                }
                break;
            case SlideKind::Level:
                result.blocked = true;
                normal = wallNormal(normal);
                break;
            case SlideKind::Fall: {
                const Vec3 surface = surfaceNormal(*hit, result.feet);
                if (settings_.isWalkable(surface)) {
                    result.landed = true;
                    result.groundNormal = surface;
                    return result;
                }
                result.blocked = true;
                break;
            }
        }
        motion = rest - normal * glm::dot(rest, normal);
        // Never slide back against the intended motion (it would jitter in corners).
        if (glm::dot(motion, intended) <= 0.0f)
            break;
    }
    return result;
}

std::optional<Vec3> CapsuleMover::stepUp(const Vec3& feet, const Vec3& motion) const {
    const float skin = settings_.skinWidth;
    const Vec3 across = horizontal(motion);
    if (!(glm::length(across) > kMinMove))
        return std::nullopt;
    const std::optional<RaycastHit> ceiling = sweep(feet, kUp, settings_.stepOffset + skin);
    const float raise = ceiling ? std::clamp(ceiling->distance - skin, 0.0f, settings_.stepOffset)
                                : settings_.stepOffset;
    if (!(raise > kMinMove))
        return std::nullopt;
    const SlideResult moved = slide(feet + kUp * raise, across, SlideKind::Level);
    const std::optional<RaycastHit> down = sweep(moved.feet, -kUp, raise + skin);
    if (!down)
        return std::nullopt;
    // The ledge's height is where the capsule touches it, measured from the floor it left.
    const float floorLevel = feet.y - skin;
    if (down->point.y - floorLevel > settings_.stepOffset + kStepTolerance)
        return std::nullopt;
    if (!settings_.isWalkable(surfaceNormal(*down, moved.feet)))
        return std::nullopt;
    return moved.feet - kUp * std::max(down->distance - skin, 0.0f);
}

std::optional<CapsuleMover::GroundHit> CapsuleMover::groundBelow(const Vec3& feet,
                                                                 float maxDistance) const {
    const std::optional<RaycastHit> hit = sweep(feet, -kUp, maxDistance);
    if (!hit)
        return std::nullopt;
    GroundHit ground;
    ground.distance = hit->distance;
    ground.point = hit->point;
    ground.normal = surfaceNormal(*hit, feet);
    ground.walkable = settings_.isWalkable(ground.normal);
    return ground;
}

std::optional<RaycastHit> CapsuleMover::sweep(const Vec3& feet, const Vec3& direction,
                                              float distance) const {
    return world_.sweepCapsule(settings_.bottomCenter(feet), settings_.topCenter(feet),
                               settings_.radius, direction, distance, settings_.layerMask,
                               QueryTriggers::Ignore);
}

Vec3 CapsuleMover::surfaceNormal(const RaycastHit& hit, const Vec3& feet) const {
    const Vec3 away = horizontal(hit.point - feet);
    const float offset = glm::length(away);
    const Vec3 nudge = offset > 1e-4f ? away / offset * kProbeNudge : Vec3{0.0f};
    const Vec3 origin = hit.point + nudge + kUp * kProbeLift;
    const std::optional<RaycastHit> probe =
        world_.raycast(origin, -kUp, kProbeLength, settings_.layerMask, QueryTriggers::Ignore);
    return probe ? probe->normal : hit.normal;
}

Vec3 CapsuleMover::depenetrate(const Vec3& feet) const {
    Vec3 out = feet;
    for (int i = 0; i < kMaxDepenetrations; ++i) {
        const std::vector<Collider*> overlaps =
            world_.overlapCapsule(settings_.bottomCenter(out), settings_.topCenter(out),
                                  settings_.radius, settings_.layerMask, QueryTriggers::Ignore);
        bool moved = false;
        for (const Collider* other : overlaps) {
            if (isIgnored(other))
                continue;
            const std::optional<Penetration> push = world_.computePenetration(
                settings_.bottomCenter(out), settings_.topCenter(out), settings_.radius, *other);
            if (!push || !(push->distance > 0.0f) || !isFinite(push->direction))
                continue;
            out += push->direction * (push->distance + kDepenetrationMargin);
            moved = true;
        }
        if (!moved)
            break;
    }
    return out;
}

}  // namespace engine
