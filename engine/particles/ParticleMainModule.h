#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/math/Color.h"
#include "engine/particles/FloatRange.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/FieldList.h"

namespace engine {

// Where live particles are kept.
enum class ParticleSimulationSpace {
    World,  // once born they move on their own: a jet sprayed while turning curves
    Local   // they move along with the emitter's object, as if attached to it
};

// The settings every particle system has: how long a cycle is and how particles start.
struct ParticleMainModule {
    float duration = 5.0f;  // seconds of one emission cycle (at least 0.05)
    bool looping = true;    // start the next cycle at the end; otherwise emission ends there
    FloatRange startLifetime{5.0f};  // seconds
    FloatRange startSpeed{5.0f};     // metres per second along the shape's direction
    FloatRange startSize{1.0f};      // diameter, metres
    Color startColor = Color::white();
    float gravityModifier = 0.0f;  // times 9.81 m/s² downwards (-Y, world)
    int maxParticles = 1000;       // births beyond this many live particles are dropped
    bool playOnAwake = true;       // plays before the first frame step (onStart)
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::World;

    static constexpr float kGravity = 9.81f;
    static constexpr float kMinimumDuration = 0.05f;

    static void describeFields(FieldList<ParticleMainModule>& fields);

    float cycleDuration() const {
        return duration < kMinimumDuration ? kMinimumDuration : duration;
    }
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::ParticleSimulationSpace> {
    static constexpr std::array<std::pair<engine::ParticleSimulationSpace, std::string_view>, 2>
        values{{
            {engine::ParticleSimulationSpace::World, "World"},
            {engine::ParticleSimulationSpace::Local, "Local"},
        }};
};
