#pragma once
// What happened to an ad, as the design-event service records it. The names are sent as text
// (the parameter-event service's "Ads" events carry them), so they are part of what the
// dashboards see and must not change.

#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

namespace platform {

enum class AdAction {
    Undefined = 0,
    Clicked = 1,
    Show = 2,
    FailedShow = 3,
    RewardReceived = 4,
    Request = 5,
    Loaded = 6,
};

}  // namespace platform

template <>
struct engine::EnumNames<platform::AdAction> {
    static constexpr std::array<std::pair<platform::AdAction, std::string_view>, 7> values{{
        {platform::AdAction::Undefined, "Undefined"},
        {platform::AdAction::Clicked, "Clicked"},
        {platform::AdAction::Show, "Show"},
        {platform::AdAction::FailedShow, "FailedShow"},
        {platform::AdAction::RewardReceived, "RewardReceived"},
        {platform::AdAction::Request, "Request"},
        {platform::AdAction::Loaded, "Loaded"},
    }};
};

namespace platform {

// The member's name; "Undefined" for a value outside the list.
constexpr std::string_view adActionName(AdAction action) {
    for (const auto& [value, name] : engine::EnumNames<AdAction>::values) {
        if (value == action)
            return name;
    }
    return "Undefined";
}

}  // namespace platform
