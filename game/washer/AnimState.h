#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

// The washer's three poses in the player's hands: resting, thrust forward and shaking while
// spraying, pulled back when the player stands too close to a surface.
enum class AnimState : int { Default = 0, Shake = 1, Hold = 2 };

template <>
struct engine::EnumNames<AnimState> {
    static constexpr std::array<std::pair<AnimState, std::string_view>, 3> values{{
        {AnimState::Default, "Default"},
        {AnimState::Shake, "Shake"},
        {AnimState::Hold, "Hold"},
    }};
};
