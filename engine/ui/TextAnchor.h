/*
 * Names the nine places text can take in its box and pairs each with its name for reflection. The
 * values run row by row, so value / 3 gives the vertical place and value % 3 the horizontal one:
 * LowerCenter is 7, row 2 and column 1.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

namespace engine {

// Where text sits in its box: vertical place first (upper, middle, lower), then horizontal.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::TextAnchor> {
    // The length is written out: a tenth entry needs it raised to compile, and raising it alone
    // leaves an entry with an empty name.
    static constexpr std::array<std::pair<engine::TextAnchor, std::string_view>, 9> values{{
        {engine::TextAnchor::UpperLeft, "UpperLeft"},
        {engine::TextAnchor::UpperCenter, "UpperCenter"},
        {engine::TextAnchor::UpperRight, "UpperRight"},
        {engine::TextAnchor::MiddleLeft, "MiddleLeft"},
        {engine::TextAnchor::MiddleCenter, "MiddleCenter"},
        {engine::TextAnchor::MiddleRight, "MiddleRight"},
        {engine::TextAnchor::LowerLeft, "LowerLeft"},
        {engine::TextAnchor::LowerCenter, "LowerCenter"},
        {engine::TextAnchor::LowerRight, "LowerRight"},
    }};
};
