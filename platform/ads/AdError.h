#pragma once
// Why an ad network could not load or show an ad: the network's code and message.
// text() is the form the game writes into its logs, "204: No fill".

#include <string>

namespace platform {

struct AdError {
    int code = 0;
    std::string message;

    std::string text() const { return std::to_string(code) + ": " + message; }
    bool operator==(const AdError&) const = default;
};

}  // namespace platform
