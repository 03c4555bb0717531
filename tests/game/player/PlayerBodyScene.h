#pragma once
// A headless runtime with ground made of boxes and a player body (first-person controller,
// camera child, audio source) for the stamina, sway and footstep tests. Sounds go to a
// recording audio backend the tests read back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/character/FirstPersonController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicalMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "tests/engine/core/TestRuntime.h"

namespace player_test {

using engine::Vec3;

// A short silent-ish clip, named so the recorded events tell clips apart.
inline std::shared_ptr<engine::AudioClip> clip(const std::string& name) {
    return std::make_shared<engine::AudioClip>(name, 8000, 1, std::vector<float>(400, 0.1f));
}

class PlayerBodyWorld {
  public:
    PlayerBodyWorld() {
        recorder = &engine::AudioSystem::of(rt.rt()).useBackend<engine::RecordingAudioBackend>();
    }

    engine::PhysicsWorld& physics() { return engine::PhysicsWorld::of(rt.rt()); }

    // A box of ground centred on `center`, made of `material` (none for an empty name).
    engine::BoxCollider& ground(const std::string& name, const Vec3& center, const Vec3& size,
                                const std::string& material = {}) {
        engine::SceneObject& o = rt.scene().createObject(name);
        o.transform().setPosition(center);
        auto* box = o.addComponent<engine::BoxCollider>();
        box->size = size;
        box->physicMaterial = engine::PhysicalMaterial::named(material);
        physics().syncTransforms();
        return *box;
    }

    // Level ground with its top at y = 0.
    engine::BoxCollider& floor(const std::string& material = {}) {
        return ground("Floor", {0, -0.5f, 0}, {400, 1, 400}, material);
    }

    // The player body standing at `feet`, facing +Z, with an eye camera and an audio source.
    // The object starts inactive so that components added to it can be authored before they
    // are created; `activate()` wakes it.
    engine::SceneObject& body(const Vec3& feet = Vec3{0.0f}) {
        engine::SceneObject& o = rt.scene().createObject("Player");
        o.setActive(false);
        o.transform().setPosition(feet);
        engine::SceneObject& eye = rt.scene().createObject("Eye", &o.transform());
        eye.transform().setLocalPosition({0, 1.6f, 0});
        eye.addComponent<engine::Camera>();
        controller = o.addComponent<engine::FirstPersonController>();
        source = o.addComponent<engine::AudioSource>();
        source->playOnAwake = false;
        player = &o;
        return o;
    }

    void activate() { player->setActive(true); }

    // Runs frames until the body stands on something (at most two seconds).
    void settle() {
        ASSERT_TRUE(rt.driver().runUntil([&] { return controller->isGrounded(); }, 120))
            << "the body never found the ground";
    }

    std::vector<engine::AudioEvent> oneShots() const {
        return recorder->events(engine::AudioEventKind::OneShot);
    }
    std::vector<std::string> oneShotClips() const {
        std::vector<std::string> names;
        for (const engine::AudioEvent& e : oneShots())
            names.push_back(e.clip);
        return names;
    }

    engine::test::TestRuntime rt;
    engine::RecordingAudioBackend* recorder = nullptr;  // owned by the audio system
    engine::SceneObject* player = nullptr;
    engine::FirstPersonController* controller = nullptr;
    engine::AudioSource* source = nullptr;
};

class PlayerBodyScene : public ::testing::Test, public PlayerBodyWorld {};

}  // namespace player_test
