#pragma once

#include <string_view>

namespace engine {
class Runtime;
}

namespace game {

// Short on-screen captions for the game's sound cues, shown (as a short toast, a few seconds)
// only while the "Captions" setting is on.
class SoundCaptions {
  public:
    static constexpr std::string_view kObjectClean = "[chime] Object clean";
    static constexpr std::string_view kTooClose = "[water stops] Too close to spray";
    static constexpr std::string_view kStaminaOut = "[panting] Out of stamina";

    // Shows `caption` when captions are on; nothing otherwise.
    static void Show(engine::Runtime& runtime, std::string_view caption);
};

}  // namespace game
