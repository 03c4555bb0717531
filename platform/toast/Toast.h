#pragma once
// One short message for the player: its text and how long it stays on screen.

#include <string>

namespace platform {

enum class ToastLength { Short, Long };

struct Toast {
    static constexpr double kShortSeconds = 2.0;
    static constexpr double kLongSeconds = 3.5;

    std::string text;
    ToastLength length = ToastLength::Short;

    double seconds() const { return length == ToastLength::Long ? kLongSeconds : kShortSeconds; }
};

}  // namespace platform
