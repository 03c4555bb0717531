#pragma once

#include "engine/audio/AudioEvent.h"
#include "engine/audio/AudioMixFrame.h"

namespace engine {

// Where the audio model's sound goes. The AudioSystem tells its backend two things:
//
//  - onEvent, as it happens: a voice started, stopped, paused, resumed or finished.
//  - onFrame, once at the end of every frame: every voice with its position at the start of
//    the frame's audio, its pitch and its effective gain (AudioMixFrame).
//
// The model keeps the playback positions itself, so a backend never reports back. A device
// backend either drives voices of its own (one device source per voice id: start on Play and
// OneShot, release on Stop and Finished, set gain and pitch from each frame, pause while
// `held`), or pulls samples: AudioMixer::render turns a frame into a mixed float buffer, as
// the RecordingAudioBackend does for tests. Called on the main thread only.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void onEvent(const AudioEvent& event) = 0;
    virtual void onFrame(const AudioMixFrame& frame) = 0;
};

}  // namespace engine
