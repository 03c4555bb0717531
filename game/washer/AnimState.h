#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

namespace game {

// The washer's three poses in the player's hands: resting, thrust forward and shaking while
// spraying, pulled back when the player stands too close to a surface.
enum class AnimState : int { Default = 0, Shake = 1, Hold = 2 };

}  // namespace game

template <>
struct engine::EnumNames<game::AnimState> {
    static constexpr std::array<std::pair<game::AnimState, std::string_view>, 3> values{{
        {game::AnimState::Default, "Default"},
        {game::AnimState::Shake, "Shake"},
        {game::AnimState::Hold, "Hold"},
    }};
};
