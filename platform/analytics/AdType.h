#pragma once
// The kind of ad an ad event is about. Like AdAction, the names are sent as text and are part
// of what the dashboards see.

#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

namespace engine {

enum class AdType {
    Undefined = 0,
    Video = 1,
    RewardedVideo = 2,
    Playable = 3,
    Interstitial = 4,
    OfferWall = 5,
    Banner = 6,
};

template <>
struct EnumNames<AdType> {
    static constexpr std::array<std::pair<AdType, std::string_view>, 7> values{{
        {AdType::Undefined, "Undefined"},
        {AdType::Video, "Video"},
        {AdType::RewardedVideo, "RewardedVideo"},
        {AdType::Playable, "Playable"},
        {AdType::Interstitial, "Interstitial"},
        {AdType::OfferWall, "OfferWall"},
        {AdType::Banner, "Banner"},
    }};
};

// The member's name; "Undefined" for a value outside the list.
constexpr std::string_view adTypeName(AdType type) {
    for (const auto& [value, name] : EnumNames<AdType>::values) {
        if (value == type)
            return name;
    }
    return "Undefined";
}

}  // namespace engine
