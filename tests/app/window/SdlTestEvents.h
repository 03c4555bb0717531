#pragma once

#include <SDL.h>

// SDL events as a window would deliver them, for feeding the input source in tests.
namespace tests {

inline SDL_Event sdlKey(SDL_Keycode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// With no controller open the source takes the events of the instance id it holds then (-1).
inline SDL_Event sdlPadButton(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = -1;
    e.cbutton.button = button;
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

}  // namespace tests
