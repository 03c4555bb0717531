#pragma once
// The reward a network grants for a watched video: its label and amount.

#include <string>

namespace platform {

struct AdReward {
    std::string label;
    double amount = 0.0;
};

}  // namespace platform
