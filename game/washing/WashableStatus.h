#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

// The start state a level gives one of its washable objects.
//   IsClean          shown without dirt, cannot be washed
//   RemainsDirty     keeps its dirt look, cannot be washed
//   NeedsToBeWashed  takes part in washing
enum class WashableStatus : int { IsClean = 0, RemainsDirty = 1, NeedsToBeWashed = 2 };

template <>
struct engine::EnumNames<WashableStatus> {
    static constexpr std::array<std::pair<WashableStatus, std::string_view>, 3> values{{
        {WashableStatus::IsClean, "IsClean"},
        {WashableStatus::RemainsDirty, "RemainsDirty"},
        {WashableStatus::NeedsToBeWashed, "NeedsToBeWashed"},
    }};
};
