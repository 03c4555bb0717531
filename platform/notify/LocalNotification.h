#pragma once
// One reminder for the player: what it says, its two icons (by resource name, "icon_0" small
// and "icon_1" large), the custom data the game gets back when it is started from the
// reminder, and when it fires.

#include <chrono>
#include <string>

namespace platform {

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::string customData;
    std::chrono::system_clock::time_point fireTime;
};

}  // namespace platform
