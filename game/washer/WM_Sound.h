#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCodec.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/SceneFieldCodecs.h"
#include "engine/physics/PhysicalMaterial.h"
#include "engine/physics/PhysicalMaterialCodec.h"
#include "engine/reflect/FieldList.h"

namespace game {

// The surface sound for one physical material; an empty MatType stands for colliders that
// have no material.
struct DynamicSound {
    std::shared_ptr<engine::PhysicalMaterial> MatType;
    std::shared_ptr<engine::AudioClip> Clip;
    float Volume = 1.0f;  // 0..1
    float Pitch = 1.0f;   // -3..3

    static void describeFields(engine::FieldList<DynamicSound>& fields) {
        fields.field("MatType", &DynamicSound::MatType)
            .field("Clip", &DynamicSound::Clip)
            .field("Volume", &DynamicSound::Volume)
            .field("Pitch", &DynamicSound::Pitch);
    }
};

// A nozzle's two looping sounds: the spray itself, and the sound of the water on the surface
// it hits, picked by that surface's physical material. They play from the nozzle's own audio
// sources, not through the game's sound-effects channel. The surface sound follows the
// distance to the surface every frame: the row's volume and pitch at kNearSurface or nearer,
// fading to kFarGain of its volume and sinking to kFarPitch of its pitch (duller) by
// kFarSurface, as water that has flown further lands softer.
class WM_Sound : public engine::Component {
    KORVANE_COMPONENT(WM_Sound)

    static constexpr float kNearSurface = 1.5f;  // metres
    static constexpr float kFarSurface = 4.5f;
    static constexpr float kFarGain = 0.55f;
    static constexpr float kFarPitch = 0.9f;
    // The share of a row's volume and pitch the surface sound takes at `distance` metres.
    static float DistanceGain(float distance);
    static float DistancePitch(float distance);

    std::shared_ptr<engine::AudioClip> m_SprayClip;
    float m_SprayVolume = 1.0f;  // 0..1
    float m_SprayPitch = 1.0f;   // -3..3
    std::vector<DynamicSound> DynamicSounds;
    std::shared_ptr<engine::PhysicalMaterial> m_ActivePhysicMaterial;
    engine::Ref<engine::AudioSource> MachineSource;
    engine::Ref<engine::AudioSource> DynamicSource;

    static void describe(engine::ComponentTypeBuilder<WM_Sound>& t);

    // Starts the spray loop unless it is playing.
    void PlaySpraySound();
    // Plays the surface sound of the aimed-at collider's material, switching when the material
    // changes; a material without a row leaves whatever plays as it is. A surface sound that
    // plays takes the aimed-at distance's volume and pitch.
    void PlayDynamicSound();
    // Stops the surface sound and rewinds it.
    void StopDynamicSound();
    // Stops both sounds.
    void StopSound();

  protected:
    // Makes the two audio sources the first time the nozzle is enabled.
    void onEnable() override;
    // A nozzle put away falls silent.
    void onDisable() override { StopSound(); }

  private:
    // The playing row's own volume and pitch, which the distance scales.
    void followDistance(engine::AudioSource& source) const;
    float rowVolume_ = 1.0f;
    float rowPitch_ = 1.0f;
};

}  // namespace game
