#pragma once

#include <cstdint>
#include <string>

namespace engine {

// What happened to one voice: a stretch of uninterrupted playback of one clip on one source
// (the source's own clip, or a one-shot over it). Every play() and playOneShot() starts a new
// voice with a new id.
enum class AudioEventKind {
    Play,      // the source's clip starts (also a restart by play() while playing)
    OneShot,   // a one-shot starts over the source
    Stop,      // cut short: stop(), a restart, a clip change, the source going inactive
    Pause,     // the source was paused; the voice keeps its place
    Resume,    // ... and goes on again
    Finished,  // reached the end of a clip that does not loop
};

const char* audioEventKindName(AudioEventKind kind);

struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    std::uint64_t voice = 0;
    std::string source;  // name of the source's object
    std::string clip;    // name of the voice's clip
    // Source volume × listener volume × one-shot scale at the time of the event; 0 while the
    // source is muted.
    float volume = 0.0f;
    float pitch = 1.0f;
    double time = 0.0;      // the runtime's real time (unscaled seconds) when it happened
    double position = 0.0;  // seconds into the clip
};

// One line for logs and test failures: "1.250 Play MusicSource GPMusic volume=0.35 ...".
std::string toString(const AudioEvent& event);

}  // namespace engine
