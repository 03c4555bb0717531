#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

namespace game {

// The start state a level gives one of its washable objects.
//   IsClean          shown without dirt, cannot be washed
//   RemainsDirty     keeps its dirt look, cannot be washed
//   NeedsToBeWashed  takes part in washing
enum class WashableStatus : int { IsClean = 0, RemainsDirty = 1, NeedsToBeWashed = 2 };

}  // namespace game

template <>
struct engine::EnumNames<game::WashableStatus> {
    static constexpr std::array<std::pair<game::WashableStatus, std::string_view>, 3> values{{
        {game::WashableStatus::IsClean, "IsClean"},
        {game::WashableStatus::RemainsDirty, "RemainsDirty"},
        {game::WashableStatus::NeedsToBeWashed, "NeedsToBeWashed"},
    }};
};
