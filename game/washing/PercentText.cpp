#include "game/washing/PercentText.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Far below a whole percent, far above what float sums of texel counts get wrong.
constexpr double kRoundingSlack = 1e-3;

}  // namespace

std::string percentText(float percent) {
    if (std::isnan(percent))
        return "0%";
    const double held = std::clamp(static_cast<double>(percent), 0.0, 100.0);
    const auto whole = static_cast<long long>(std::floor(held + kRoundingSlack));
    return std::to_string(std::min(whole, 100LL)) + "%";
}

}  // namespace game
