#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

namespace game {

// Whether a banner is shown, and which kind; kept in storage for the banner code, which reads
// them by number ("show_banner", "banner_type").
enum class ShowBannerEnum : int { hideBanner = 0, showBanner = 1 };
enum class BannerType : int { Simple_Banner = 1, Smart_Banner = 2, Adaptive_Banner = 3 };

}  // namespace game

template <>
struct engine::EnumNames<game::ShowBannerEnum> {
    static constexpr std::array<std::pair<game::ShowBannerEnum, std::string_view>, 2> values{{
        {game::ShowBannerEnum::hideBanner, "hideBanner"},
        {game::ShowBannerEnum::showBanner, "showBanner"},
    }};
};

template <>
struct engine::EnumNames<game::BannerType> {
    static constexpr std::array<std::pair<game::BannerType, std::string_view>, 3> values{{
        {game::BannerType::Simple_Banner, "Simple_Banner"},
        {game::BannerType::Smart_Banner, "Smart_Banner"},
        {game::BannerType::Adaptive_Banner, "Adaptive_Banner"},
    }};
};
