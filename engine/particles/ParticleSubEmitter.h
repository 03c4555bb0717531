#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/SceneFieldCodecs.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/FieldList.h"

namespace engine {

class ParticleSystem;

// The moment of a particle's life that makes a sub-emitter emit.
enum class SubEmitterType { Birth, Collision, Death };

// Another particle system (usually on a child object) that emits where something happens to
// this system's particles: at birth, at the point of a collision, or where a particle died.
// Its particles start from its own shape, rotated by its own object, placed at that point.
//   {"system": "splash", "type": "Collision", "emitProbability": 0.5, "emitCount": 3}
struct ParticleSubEmitter {
    Ref<ParticleSystem> system;
    SubEmitterType type = SubEmitterType::Birth;
    float emitProbability = 1.0f;  // chance per event, 0..1
    int emitCount = 1;             // particles per event

    static void describeFields(FieldList<ParticleSubEmitter>& fields);
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::SubEmitterType> {
    static constexpr std::array<std::pair<engine::SubEmitterType, std::string_view>, 3> values{{
        {engine::SubEmitterType::Birth, "Birth"},
        {engine::SubEmitterType::Collision, "Collision"},
        {engine::SubEmitterType::Death, "Death"},
    }};
};
