/*
 * Reads the captions setting on each call, so a change applies from the next caption, and hands
 * the toast its own copy of the text.
 */
#include "game/player/SoundCaptions.h"

#include <string>

#include "engine/core/Runtime.h"
#include "game/player/ComfortSettings.h"
#include "platform/toast/Toasts.h"

namespace game {

void SoundCaptions::Show(engine::Runtime& runtime, std::string_view caption) {
    if (!ComfortSettings::Get(runtime.prefs(), ComfortSettings::kCaptionsKey))
        return;
    platform::Toasts::of(runtime).show(std::string(caption), platform::ToastLength::Short);
}

}  // namespace game
