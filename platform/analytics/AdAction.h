#pragma once
// What happened to an ad, as the design-event service records it. The names are sent as text
// (the parameter-event service's "Ads" events carry them), so they are part of what the
// dashboards see and must not change.

#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

namespace engine {

enum class AdAction {
    Undefined = 0,
    Clicked = 1,
    Show = 2,
    FailedShow = 3,
    RewardReceived = 4,
    Request = 5,
    Loaded = 6,
};

template <>
struct EnumNames<AdAction> {
    static constexpr std::array<std::pair<AdAction, std::string_view>, 7> values{{
        {AdAction::Undefined, "Undefined"},
        {AdAction::Clicked, "Clicked"},
        {AdAction::Show, "Show"},
        {AdAction::FailedShow, "FailedShow"},
        {AdAction::RewardReceived, "RewardReceived"},
        {AdAction::Request, "Request"},
        {AdAction::Loaded, "Loaded"},
    }};
};

// The member's name; "Undefined" for a value outside the list.
constexpr std::string_view adActionName(AdAction action) {
    for (const auto& [value, name] : EnumNames<AdAction>::values) {
        if (value == action)
            return name;
    }
    return "Undefined";
}

}  // namespace engine
