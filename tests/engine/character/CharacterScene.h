#pragma once
// A headless runtime with a floor, helpers to build obstacles from boxes and a player body
// with a camera child, for the character controller tests.

#include <gtest/gtest.h>

#include <string>

#include "engine/character/FirstPersonController.h"
#include "engine/core/Component.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "tests/engine/core/TestRuntime.h"

namespace engine::test {

// Stands in for the footsteps component beside the controller: counts the requests.
class FootstepListener : public Component {
    KORVANE_COMPONENT(FootstepListener)
    int requests = 0;
    void PlayFootSteps() { ++requests; }
    static void describe(ComponentTypeBuilder<FootstepListener>& t) {
        t.operation("PlayFootSteps", &FootstepListener::PlayFootSteps);
    }
};

// One runtime with its physics world; tests that compare runs make several.
class CharacterWorld {
  public:
    // Skin width the controller keeps between its capsule and the floor.
    static constexpr float kSkin = 0.02f;

    PhysicsWorld& world() { return PhysicsWorld::of(rt.rt()); }

    // A box centred on `center`, turned by `eulerDegrees`.
    BoxCollider& box(const std::string& name, const Vec3& center, const Vec3& size,
                     const Vec3& eulerDegrees = Vec3{0.0f}) {
        SceneObject& o = rt.scene().createObject(name);
        o.transform().setPosition(center);
        o.transform().setEulerAngles(eulerDegrees);
        auto* c = o.addComponent<BoxCollider>();
        c->size = size;
        world().syncTransforms();
        return *c;
    }

    // Level ground with its top at y = 0.
    BoxCollider& floor() { return box("Floor", {0, -0.5f, 0}, {400, 1, 400}); }

    // A box standing on the floor, `height` tall, its near face at z = nearZ.
    BoxCollider& block(const std::string& name, float nearZ, float height, float depth = 2.0f,
                       float width = 10.0f) {
        return box(name, {0, height * 0.5f, nearZ + depth * 0.5f}, {width, height, depth});
    }

    // A ramp rising towards +Z at `degrees`, its foot on the floor at z = footZ.
    BoxCollider& ramp(float footZ, float degrees, float length = 10.0f) {
        const float a = glm::radians(degrees);
        const float thickness = 1.0f;
        // The top face's middle sits half a length up the slope from the foot.
        const Vec3 topMiddle{0, std::sin(a) * length * 0.5f, footZ + std::cos(a) * length * 0.5f};
        const Vec3 down{0, -std::cos(a), std::sin(a)};  // the top face's normal, reversed
        return box("Ramp", topMiddle + down * (thickness * 0.5f), {10, thickness, length},
                   {-degrees, 0, 0});
    }

    // The player: a body standing at `feet` facing +Z, with a camera child at eye height.
    FirstPersonController& player(const Vec3& feet = Vec3{0.0f}) {
        SceneObject& body = rt.scene().createObject("Player");
        body.transform().setPosition(feet);
        SceneObject& eye = rt.scene().createObject("Eye", &body.transform());
        eye.transform().setLocalPosition({0, 1.6f, 0});
        eye.addComponent<Camera>();
        listener_ = body.addComponent<FootstepListener>();
        return *body.addComponent<FirstPersonController>();
    }

    FootstepListener& listener() { return *listener_; }

    // Where the body stands at the latest physics step (the transform may show it a step late).
    Vec3 feetOf(const FirstPersonController& c) const { return c.feet(); }

    // Runs frames until the body stands on something (at most two seconds).
    void settle(const FirstPersonController& c) {
        ASSERT_TRUE(rt.driver().runUntil([&] { return c.isGrounded(); }, 120))
            << "the body never found the floor";
    }

    void seconds(double s) { rt.driver().runSeconds(s); }

    TestRuntime rt;

  private:
    FootstepListener* listener_ = nullptr;
};

class CharacterScene : public ::testing::Test, public CharacterWorld {};

}  // namespace engine::test
