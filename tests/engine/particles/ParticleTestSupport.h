#pragma once
// Pieces the particle tests share: a collision query that is an infinite plane, a component
// that records the collisions it hears, and a runtime with a nozzle object.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/particles/ParticleCollisionReceiver.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/physics/CollisionQuery.h"
#include "tests/engine/core/TestRuntime.h"

namespace engine::test {

// The plane dot(normal, x) = offset, solid on the side away from the normal, on one layer.
// Rays hit it only from the front.
class PlaneQuery : public CollisionQuery {
  public:
    Vec3 normal{0, 1, 0};
    float offset = 0.0f;
    int layer = 0;
    int rays = 0;
    QueryTriggers lastTriggers = QueryTriggers::UseGlobal;

    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                      std::uint32_t layerMask, QueryTriggers triggers) override {
        ++rays;
        lastTriggers = triggers;
        if ((layerMask & (1u << static_cast<unsigned>(layer))) == 0)
            return std::nullopt;
        const Vec3 dir = glm::normalize(direction);
        const float facing = glm::dot(normal, dir);
        if (facing >= 0.0f)
            return std::nullopt;
        const float distance = (offset - glm::dot(normal, origin)) / facing;
        if (distance < 0.0f || distance > maxDistance)
            return std::nullopt;
        RaycastHit hit;
        hit.distance = distance;
        hit.point = origin + dir * distance;
        hit.normal = normal;
        return hit;
    }
};

class HitRecorder : public Component, public ParticleCollisionReceiver {
    KORVANE_COMPONENT(HitRecorder)
    std::vector<ParticleCollision> hits;
    void onParticleCollision(const ParticleCollision& collision) override {
        hits.push_back(collision);
    }
};

class ThrowingReceiver : public Component, public ParticleCollisionReceiver {
    KORVANE_COMPONENT(ThrowingReceiver)
    void onParticleCollision(const ParticleCollision&) override {
        throw std::runtime_error("nozzle jammed");
    }
};

// A runtime with a nozzle whose system does not play by itself and emits straight along its
// object's +Z at 10 m/s: tests switch on what they look at.
class ParticleTest : public ::testing::Test {
  protected:
    ParticleTest() {
        ParticleWorld::of(rt.rt()).setCollisionQuery(&plane);
        system = addSystem(nozzle);
    }

    ParticleSystem* addSystem(SceneObject& on) {
        auto* s = on.addComponent<ParticleSystem>();
        s->main.playOnAwake = false;
        s->main.startSpeed = 10.0f;
        s->main.startLifetime = 5.0f;
        s->main.startSize = 0.1f;
        s->shape.enabled = false;
        s->emission.rateOverTime = 0.0f;
        return s;
    }

    // Points the nozzle straight down from `height`.
    void aimDown(float height) {
        nozzle.transform().setLocalPosition({0, height, 0});
        nozzle.transform().setLocalEulerAngles({90, 0, 0});
    }

    PlaneQuery plane;  // outlives the runtime that points at it
    TestRuntime rt;
    SceneObject& nozzle = rt.scene().createObject("Nozzle");
    ParticleSystem* system = nullptr;
};

inline float degreesBetween(const Vec3& a, const Vec3& b) {
    const float c = glm::dot(glm::normalize(a), glm::normalize(b));
    return glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
}

}  // namespace engine::test
