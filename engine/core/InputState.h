#pragma once

#include <bitset>
#include <map>
#include <string>

#include "engine/core/KeyCode.h"
#include "engine/math/Math.h"

namespace engine {

// What an input source reports for one frame: the keys held, the named axes it drives
// directly and the pointer position in screen pixels (origin bottom-left).
struct InputState {
    std::bitset<kKeyCodeCount> held;
    std::map<std::string, float, std::less<>> axes;
    Vec2 mousePosition{0.0f, 0.0f};

    bool isHeld(KeyCode key) const {
        const int code = static_cast<int>(key);
        return code >= 0 && code < kKeyCodeCount && held.test(static_cast<std::size_t>(code));
    }
};

}  // namespace engine
