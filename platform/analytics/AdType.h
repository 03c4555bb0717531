#pragma once
// The kind of ad an ad event is about. Like AdAction, the names are sent as text and are part
// of what the dashboards see.

#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

namespace platform {

enum class AdType {
    Undefined = 0,
    Video = 1,
    RewardedVideo = 2,
    Playable = 3,
    Interstitial = 4,
    OfferWall = 5,
    Banner = 6,
};

}  // namespace platform

template <>
struct engine::EnumNames<platform::AdType> {
    static constexpr std::array<std::pair<platform::AdType, std::string_view>, 7> values{{
        {platform::AdType::Undefined, "Undefined"},
        {platform::AdType::Video, "Video"},
        {platform::AdType::RewardedVideo, "RewardedVideo"},
        {platform::AdType::Playable, "Playable"},
        {platform::AdType::Interstitial, "Interstitial"},
        {platform::AdType::OfferWall, "OfferWall"},
        {platform::AdType::Banner, "Banner"},
    }};
};

namespace platform {

// The member's name; "Undefined" for a value outside the list.
constexpr std::string_view adTypeName(AdType type) {
    for (const auto& [value, name] : engine::EnumNames<AdType>::values) {
        if (value == type)
            return name;
    }
    return "Undefined";
}

}  // namespace platform
