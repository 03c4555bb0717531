#pragma once

#include <cstddef>
#include <vector>

#include "engine/audio/AudioMixFrame.h"
#include "engine/audio/AudioVoice.h"

namespace engine {

// Mixes a frame's voices into interleaved float samples, deterministically: each voice that
// is not held is read from its position, moving by pitch × the output's time, with linear
// interpolation between the clip's samples, multiplied by its gain and added in. A voice that
// does not loop is silent past its clip's end (or before its start, at negative pitch); a
// looping one wraps. Mono clips go to every output channel; a clip with more channels than
// the output is averaged down to mono output, otherwise its channels map one to one
// (wrapping). The sum is not clipped; the master stage (limit, renderMaster) is what keeps
// what is heard inside the ceiling.
class AudioMixer {
  public:
    static constexpr int kMaxChannels = 8;
    // The master stage: samples up to the knee pass unchanged, louder ones are bent smoothly
    // towards the ceiling, which no output sample reaches however many voices add up.
    static constexpr float kLimiterKnee = 0.8f;
    static constexpr float kMasterCeiling = 0.98f;

    // Output frames (samples per channel) for `seconds` at `sampleRate`: seconds × sampleRate,
    // rounded; 0 for a frame of no or negative time.
    static std::size_t outputFrames(double seconds, int sampleRate);

    // The whole frame, frame.seconds long. Throws std::invalid_argument for a sample rate
    // outside 1000..192000 or a channel count outside 1..kMaxChannels.
    static std::vector<float> render(const AudioMixFrame& frame, int sampleRate, int channels);
    // The frame as it leaves the game: render() through the master stage.
    static std::vector<float> renderMaster(const AudioMixFrame& frame, int sampleRate,
                                           int channels);
    // The master stage for one sample, and over a buffer in place. A sample that is not a
    // number comes out as silence.
    static float limit(float sample);
    static void limit(std::vector<float>& samples);
    // Adds one voice into `out` (outputFrames × channels samples, already sized).
    static void addVoice(const AudioVoice& voice, int sampleRate, int channels,
                         std::vector<float>& out);

    // Root mean square and largest magnitude of a buffer; 0 for an empty one.
    static float rms(const std::vector<float>& samples);
    static float peak(const std::vector<float>& samples);
};

}  // namespace engine
