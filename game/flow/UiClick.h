#pragma once

#include "game/audio/AudioClipSources.h"
#include "game/audio/AudioManager.h"

namespace game {

namespace flow {

// The menus' button click: the shared UIClick once at its volume, when the audio manager and
// its clips are there.
inline void PlayUiClick() {
    AudioManager* audio = AudioManager::Instance.get();
    AudioClipSources* clips = AudioClipSources::Instance.get();
    if (audio && clips)
        audio->PlaySFXOneShot(clips->UIClick, AudioClipSources::kUIClickVolume);
}

}  // namespace flow

}  // namespace game
