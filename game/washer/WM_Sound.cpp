/*
 * Drives two looping audio sources, made in onEnable and reached afterwards through MachineSource
 * and DynamicSource. The spray loop is started once and left running, while PlayDynamicSound suits
 * a call every frame: it finds the row for the aimed-at material, keeps that row's volume and
 * pitch, and lets followDistance scale them. Before onEnable has run both references are empty,
 * and the play and stop calls do nothing.
 */
#include "game/washer/WM_Sound.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "game/player/PlayerRaycasting.h"

namespace game {

void WM_Sound::describe(engine::ComponentTypeBuilder<WM_Sound>& t) {
    t.field("m_SprayClip", &WM_Sound::m_SprayClip)
        .field("m_SprayVolume", &WM_Sound::m_SprayVolume)
        .field("m_SprayPitch", &WM_Sound::m_SprayPitch)
        .field("DynamicSounds", &WM_Sound::DynamicSounds)
        .operation("PlaySpraySound", &WM_Sound::PlaySpraySound)
        .operation("PlayDynamicSound", &WM_Sound::PlayDynamicSound)
        .operation("StopDynamicSound", &WM_Sound::StopDynamicSound)
        .operation("StopSound", &WM_Sound::StopSound);
}

void WM_Sound::onEnable() {
    // An existing source is reused when the nozzle is enabled again. Clip, volume and pitch are
    // handed over only here, so a later change to the m_Spray fields does not reach a source
    // already made.
    if (!MachineSource) {
        auto* source = object().addComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->loop = true;
        source->volume = m_SprayVolume;
        source->pitch = m_SprayPitch;
        source->setClip(m_SprayClip);
        MachineSource = engine::refTo(source);
    }
    if (!DynamicSource) {
        auto* source = object().addComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->loop = true;
        DynamicSource = engine::refTo(source);
    }
}

void WM_Sound::PlaySpraySound() {
    engine::AudioSource* source = MachineSource.get();
    if (source && !source->isPlaying() && source->clip())
        source->play();
}

void WM_Sound::PlayDynamicSound() {
    engine::AudioSource* source = DynamicSource.get();
    const engine::Collider* hit = PlayerRaycasting::hitCollider().get();
    if (!source || !hit)
        return;  // no surface under the aim: nothing to hear
    const std::shared_ptr<engine::PhysicalMaterial>& material = hit->physicMaterial;
    // A stopped source needs the lookup too: stopping leaves m_ActivePhysicMaterial set, so the
    // material test alone would not restart the same surface.
    if (!source->isPlaying() || m_ActivePhysicMaterial != material) {
        for (const DynamicSound& row : DynamicSounds) {
            // Materials match by pointer identity, and the first matching row wins.
            if (row.MatType != material)
                continue;
            StopDynamicSound();
            m_ActivePhysicMaterial = row.MatType;
            source->setClip(row.Clip);
            rowVolume_ = row.Volume;
            rowPitch_ = row.Pitch;
            followDistance(*source);
            if (source->clip())
                source->play();
            return;
        }
    }
    if (source->isPlaying())
        followDistance(*source);
}

float WM_Sound::DistanceGain(float distance) {
    // At 3.0 m, t is (3.0 - 1.5) / 3.0 = 0.5 and the gain is 1 - 0.45 * 0.5 = 0.775.
    const float t =
        std::clamp((distance - kNearSurface) / (kFarSurface - kNearSurface), 0.0f, 1.0f);
    return 1.0f + (kFarGain - 1.0f) * t;
}

float WM_Sound::DistancePitch(float distance) {
    const float t =
        std::clamp((distance - kNearSurface) / (kFarSurface - kNearSurface), 0.0f, 1.0f);
    return 1.0f + (kFarPitch - 1.0f) * t;
}

void WM_Sound::followDistance(engine::AudioSource& source) const {
    float distance = PlayerRaycasting::hitDistance();
    // A NaN would pass through std::clamp into volume and pitch, so a non-finite distance counts
    // as far.
    if (!std::isfinite(distance))
        distance = kFarSurface;
    source.volume = rowVolume_ * DistanceGain(distance);
    source.pitch = rowPitch_ * DistancePitch(distance);
}

void WM_Sound::StopDynamicSound() {
    engine::AudioSource* source = DynamicSource.get();
    if (source && source->isPlaying()) {
        source->stop();
        source->setTime(0.0);
    }
}

void WM_Sound::StopSound() {
    if (engine::AudioSource* source = MachineSource.get())
        source->stop();
    if (engine::AudioSource* source = DynamicSource.get())
        source->stop();
}

}  // namespace game
