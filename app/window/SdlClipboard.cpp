/*
 * Hands text to the system clipboard through SDL; a missing window and a refusal by SDL each end
 * in one logged warning and false.
 */
#include "app/window/SdlClipboard.h"

#include <SDL.h>

#include "engine/services/Log.h"

namespace app::window {

bool SdlClipboard::setText(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        engine::Log::get().warning("clipboard: not copied, there is no window");
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        engine::Log::get().warning(std::string("clipboard: not copied: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace app::window
