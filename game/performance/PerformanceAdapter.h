#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/reflect/EnumNames.h"

namespace game {

// Applies the device's performance profile to its object: a washable's dirt texture and wash
// target, a spray's hit painter and sub-emitter, a camera's view distance or a light's mode.
// Runs when the object wakes (if OnAwake) and whenever Optimize is called; it keeps no state,
// so every call applies the profile again.
class PerformanceAdapter : public engine::Component {
    KORVANE_COMPONENT(PerformanceAdapter)

    enum class PerfromanceType {
        ObjectToBeWashed = 0,
        P3dHitParticle = 1,
        CameraFarView = 2,
        SceneLight = 3
    };

    bool OnAwake = true;
    PerfromanceType m_PerfromanceType = PerfromanceType::ObjectToBeWashed;
    // Sub-emitter of the particle system on this object that P3dHitParticle tunes.
    int SubEmitterIndex = 0;

    // Intensity given to lights that are not worked out per pixel.
    static constexpr float kVertexLightIntensity = 1.75f;

    void Optimize();

    static void describe(engine::ComponentTypeBuilder<PerformanceAdapter>& t);

  protected:
    void onCreate() override;

  private:
    void OptimizeWashable();
    void OptimizeHitParticle();
    void OptimizeCamera();
    void OptimizeLight();
};

}  // namespace game

template <>
struct engine::EnumNames<game::PerformanceAdapter::PerfromanceType> {
    using T = game::PerformanceAdapter::PerfromanceType;
    static constexpr std::array<std::pair<T, std::string_view>, 4> values{{
        {T::ObjectToBeWashed, "ObjectToBeWashed"},
        {T::P3dHitParticle, "P3dHitParticle"},
        {T::CameraFarView, "CameraFarView"},
        {T::SceneLight, "SceneLight"},
    }};
};
