#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/SceneFieldCodecs.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/EnumCodec.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/FieldList.h"

namespace game {

// Scene files name the stop behaviour of a water effect ("StopEmitting") or give its number.
}  // namespace game

template <>
struct engine::EnumNames<engine::StopBehavior> {
    static constexpr std::array<std::pair<engine::StopBehavior, std::string_view>, 2> values{{
        {engine::StopBehavior::StopEmittingAndClear, "StopEmittingAndClear"},
        {engine::StopBehavior::StopEmitting, "StopEmitting"},
    }};
};

namespace game {

// One water emitter of a nozzle: a jet, a spray fan or a splash. The particle-hit painter on
// the emitter does the washing; this only starts and stops it.
//
//   {"FX": "nozzle0/jet", "StopBehavior": "StopEmitting"}
struct WaterFx {
    engine::Ref<engine::ParticleSystem> FX;
    // What stopping does to the drops in flight: clear them at once, or let them land.
    engine::StopBehavior StopBehavior = engine::StopBehavior::StopEmitting;

    // Starts FX (not the particle systems below it); nothing without an emitter.
    void Play() const;
    // Stops FX (not its children) the authored way; nothing without an emitter.
    void Stop() const;

    static void describeFields(engine::FieldList<WaterFx>& fields) {
        fields.field("FX", &WaterFx::FX).field("StopBehavior", &WaterFx::StopBehavior);
    }
};

}  // namespace game
