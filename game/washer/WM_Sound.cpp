#include "game/washer/WM_Sound.h"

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
    if (source->isPlaying() && m_ActivePhysicMaterial == material)
        return;
    for (const DynamicSound& row : DynamicSounds) {
        if (row.MatType != material)
            continue;
        StopDynamicSound();
        m_ActivePhysicMaterial = row.MatType;
        source->setClip(row.Clip);
        source->volume = row.Volume;
        source->pitch = row.Pitch;
        if (source->clip())
            source->play();
        return;
    }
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
