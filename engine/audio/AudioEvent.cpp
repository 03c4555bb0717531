/*
 * Turns audio events into text: a fixed word for each kind, and one line that joins time, kind,
 * source, clip and numbers.
 */
#include "engine/audio/AudioEvent.h"

#include <cstdio>

namespace engine {

const char* audioEventKindName(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Play:
            return "Play";
        case AudioEventKind::OneShot:
            return "OneShot";
        case AudioEventKind::Stop:
            return "Stop";
        case AudioEventKind::Pause:
            return "Pause";
        case AudioEventKind::Resume:
            return "Resume";
        case AudioEventKind::Finished:
            return "Finished";
    }
    // Reached only by a value cast from outside the enum; having no default case lets compilers
    // warn when a new kind lacks its name.
    return "?";
}

std::string toString(const AudioEvent& event) {
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, " volume=%.3f pitch=%.3f position=%.3f voice=%llu",
                  static_cast<double>(event.volume), static_cast<double>(event.pitch),
                  event.position, static_cast<unsigned long long>(event.voice));
    // The time leads the line with three decimals, so 1.25 s prints as "1.250 ".
    char time[32];
    std::snprintf(time, sizeof time, "%.3f ", event.time);
    return std::string(time) + audioEventKindName(event.kind) + " " + event.source + " " +
           (event.clip.empty() ? "(no clip)" : event.clip) + numbers;
}

}  // namespace engine
