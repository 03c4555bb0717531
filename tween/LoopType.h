#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

namespace tween {

// How a looping tween repeats.
enum class LoopType {
    Restart,     // every loop runs from the start value to the end value
    Yoyo,        // every other loop runs backwards, from the end value to the start value
    Incremental  // every loop continues from where the last ended, by the same difference
};

}  // namespace tween

template <>
struct engine::EnumNames<tween::LoopType> {
    static constexpr std::array<std::pair<tween::LoopType, std::string_view>, 3> values{{
        {tween::LoopType::Restart, "Restart"},
        {tween::LoopType::Yoyo, "Yoyo"},
        {tween::LoopType::Incremental, "Incremental"},
    }};
};
