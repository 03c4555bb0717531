#pragma once

#include <bitset>
#include <map>
#include <string>

#include "engine/core/KeyCode.h"
#include "engine/math/Math.h"

namespace engine {

// What an input source reports for one frame: the keys held, the named axes it drives
// directly and the pointer position in screen pixels (origin bottom-left).
//
// A source that works from events also reports the keys that went down (`pressed`) and up
// (`released`) since the last frame, so a press and release quicker than a frame still counts
// as one press and its release in that frame; `held` is then the state after the last event.
// A source that only samples leaves both empty and the edges come from comparing frames.
struct InputState {
    std::bitset<kKeyCodeCount> held;
    std::bitset<kKeyCodeCount> pressed;
    std::bitset<kKeyCodeCount> released;
    std::map<std::string, float, std::less<>> axes;
    Vec2 mousePosition{0.0f, 0.0f};

    bool isHeld(KeyCode key) const { return test(held, key); }
    bool wasPressed(KeyCode key) const { return test(pressed, key); }
    bool wasReleased(KeyCode key) const { return test(released, key); }

    static bool test(const std::bitset<kKeyCodeCount>& keys, KeyCode key) {
        const int code = static_cast<int>(key);
        return code >= 0 && code < kKeyCodeCount && keys.test(static_cast<std::size_t>(code));
    }
};

}  // namespace engine
