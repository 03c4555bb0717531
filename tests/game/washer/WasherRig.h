#pragma once
// A player holding the washer, built the way the gameplay scene holds it: a camera with the
// aim ray, the washer with its body and pose markers, and nozzles with their water, sounds
// and jet end points. Walls (box colliders) stand in front of the camera at chosen distances.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/UIManager.h"
#include "game/player/PlayerRaycasting.h"
#include "game/washer/WM_Animation.h"
#include "game/washer/WM_Attachment.h"
#include "game/washer/WM_Spray.h"
#include "tests/engine/core/TestRuntime.h"

namespace washer::test {

// The game classes under test.
using namespace game;

using engine::KeyCode;
using engine::Vec3;

// A short looping clip made in code.
inline std::shared_ptr<engine::AudioClip> loopClip(const std::string& name) {
    return std::make_shared<engine::AudioClip>(name, 8000, 1, std::vector<float>(8000, 0.1f));
}

struct Nozzle {
    engine::SceneObject* object = nullptr;
    WM_Attachment* attachment = nullptr;
    engine::SceneObject* endPoint = nullptr;
    engine::SceneObject* model = nullptr;
    engine::SceneObject* particleBase = nullptr;
    std::vector<engine::ParticleSystem*> fx;

    WM_Raycast& raycast() const { return *attachment->Raycast(); }
    WM_NozzleRotation& rotation() const { return *attachment->NozzleRot(); }
    WM_Sound& sound() const { return *attachment->SoundFx(); }
    WM_Events& events() const { return *attachment->Events(); }
    bool watering() const {
        for (const auto* f : fx) {
            if (!f->isEmitting())
                return false;
        }
        return !fx.empty();
    }
};

class WasherRig {
  public:
    WasherRig() {
        player = &rt.scene().createObject("Player");
        player->setActive(false);  // handed control once the rig is built
        camera =
            rt.scene().createObject("Camera", &player->transform()).addComponent<engine::Camera>();
        caster = player->addComponent<PlayerRaycasting>();
        caster->m_PlayerCam = engine::refTo(camera);

        washer = &rt.scene().createObject("Washer", &camera->transform());
        spray = washer->addComponent<WM_Spray>();
        animation = washer->addComponent<WM_Animation>();
        body = &child(*washer, "Body", Vec3{0.3f, -0.3f, 0.5f});
        restMarker = &child(*washer, "DefaultPos", Vec3{0.3f, -0.3f, 0.5f});
        shootMarker = &child(*washer, "ShootPos", Vec3{0.3f, -0.25f, 0.7f});
        holdMarker = &child(*washer, "HoldPos", Vec3{0.3f, -0.4f, 0.2f});
        holdMarker->transform().setLocalEulerAngles(Vec3{-30, 0, 0});
        animation->m_Body = body->ref();
        animation->defaultPos = restMarker->ref();
        animation->shootPos = shootMarker->ref();
        animation->holdPos = holdMarker->ref();
        animation->shakeDuration = 0.2f;
        animation->holdDuration = 0.25f;
        animation->shakeIn = engine::AnimationCurve::linear(0, 0, 1, 1);
        animation->shakeOut = engine::AnimationCurve::linear(0, 0, 1, 1);
        animation->holdIn = engine::AnimationCurve::linear(0, 0, 1, 1);
        animation->holdOut = engine::AnimationCurve::linear(0, 0, 1, 1);
    }

    // Adds a nozzle with `emitters` water effects; the first one added is the active one.
    Nozzle& addNozzle(const std::string& name, bool canRotate = true, int emitters = 1) {
        Nozzle n;
        n.object = &child(*body, name, Vec3{0, 0, 0.3f});
        n.object->setActive(nozzles.empty());
        n.attachment = n.object->addComponent<WM_Attachment>();
        n.model = &child(*n.object, name + "Model", Vec3{0});
        n.particleBase = &child(*n.object, name + "Emitters", Vec3{0});
        for (int i = 0; i < emitters; ++i) {
            auto& emitter = child(*n.particleBase, name + "Water" + std::to_string(i), Vec3{0});
            auto* fx = emitter.addComponent<engine::ParticleSystem>();
            fx->main.playOnAwake = false;
            fx->main.startSpeed = 12.0f;
            fx->main.startLifetime = 0.5f;
            fx->main.startSize = 0.02f;
            fx->emission.rateOverTime = 60.0f;
            fx->shape.radius = 0.001f;
            fx->shape.angle = 2.0f;
            fx->collision.enabled = true;
            n.fx.push_back(fx);
            n.attachment->waterFx.push_back(
                WaterFx{engine::refTo(fx), engine::StopBehavior::StopEmitting});
        }
        // The jet end lies straight ahead of the camera, so the aim ray runs along +Z.
        n.endPoint = &rt.scene().createObject(name + "End", &camera->transform());
        n.endPoint->transform().setLocalPosition(Vec3{0, 0, 3});
        auto* raycast = n.object->getComponent<WM_Raycast>();
        raycast->m_PlayerCam = engine::refTo(camera);
        raycast->m_ParticleEndPoint = n.endPoint->ref();
        auto* rotation = n.object->getComponent<WM_NozzleRotation>();
        rotation->CanRotate = canRotate;
        rotation->m_Nozzle = n.model->ref();
        rotation->m_ParticleBase = n.particleBase->ref();
        rotation->m_Duration = 0.5f;
        rotation->m_rotBehave = engine::AnimationCurve::linear(0, 0, 1, 1);
        rotation->m_ParticleFinalRot = Vec3{0, 0, 90};
        auto* sound = n.object->getComponent<WM_Sound>();
        sound->m_SprayClip = loopClip(name + "Spray");
        sound->m_SprayVolume = 0.8f;
        sound->DynamicSounds.push_back(
            DynamicSound{nullptr, loopClip(name + "Surface"), 0.6f, 1.0f});
        spray->m_Attachments.push_back(engine::refTo(n.attachment));
        nozzles.push_back(n);
        return nozzles.back();
    }

    // Hands the player control, as the gameplay handler does after the intro.
    void start(int frames = 1) {
        player->setActive(true);
        rt.frames(frames);
    }

    // A 6 x 6 m wall whose front face the aim ray meets `hitDistance` metres from its origin
    // (the camera's near plane).
    engine::BoxCollider& wall(float hitDistance, const std::string& name = "Wall") {
        auto& o = rt.scene().createObject(name);
        auto* box = o.addComponent<engine::BoxCollider>();
        box->size = Vec3{6, 6, 0.2f};
        walls.push_back(&o);
        placeWall(o, hitDistance);
        return *box;
    }
    void placeWall(engine::SceneObject& o, float hitDistance) {
        o.transform().setPosition(Vec3{0, 0, camera->nearClipPlane + hitDistance + 0.1f});
        engine::PhysicsWorld::of(rt.rt()).syncTransforms();
    }
    void moveWall(float hitDistance) { placeWall(*walls.front(), hitDistance); }
    void removeWalls() {
        for (auto* w : walls) {
            w->transform().setPosition(Vec3{100, 0, 0});
        }
        engine::PhysicsWorld::of(rt.rt()).syncTransforms();
    }

    Nozzle& active() { return nozzles.at(static_cast<std::size_t>(spray->index)); }
    void hold(KeyCode key) { rt.input().press(key); }
    void release(KeyCode key) { rt.input().release(key); }
    void tap(KeyCode key) { rt.input().tap(key); }
    void frames(int n = 1) { rt.frames(n); }

    engine::SceneObject& child(engine::SceneObject& parent, const std::string& name,
                               const Vec3& localPosition) {
        auto& o = rt.scene().createObject(name, &parent.transform());
        o.transform().setLocalPosition(localPosition);
        return o;
    }

    engine::test::TestRuntime rt;
    engine::SceneObject* player = nullptr;
    engine::Camera* camera = nullptr;
    PlayerRaycasting* caster = nullptr;
    engine::SceneObject* washer = nullptr;
    WM_Spray* spray = nullptr;
    WM_Animation* animation = nullptr;
    engine::SceneObject* body = nullptr;
    engine::SceneObject* restMarker = nullptr;
    engine::SceneObject* shootMarker = nullptr;
    engine::SceneObject* holdMarker = nullptr;
    std::deque<Nozzle> nozzles;  // stable addresses
    std::vector<engine::SceneObject*> walls;
};

// Counts how often a nozzle's events are raised. The counts outlive the counter, since the
// washer may still raise an event while its scene is unloaded.
class EventCounter {
  public:
    void attach(WM_Events& events) {
        events.OnShakeStart.addListener([c = counts_] { ++c->starts; });
        events.OnShakeStop.addListener([c = counts_] { ++c->stops; });
    }
    int starts() const { return counts_->starts; }
    int stops() const { return counts_->stops; }

  private:
    struct Counts {
        int starts = 0;
        int stops = 0;
    };
    std::shared_ptr<Counts> counts_ = std::make_shared<Counts>();
};

}  // namespace washer::test
