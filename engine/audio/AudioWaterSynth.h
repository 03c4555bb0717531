#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/reflect/Json.h"

namespace engine {

// Generated sounds of water under pressure, the two loops of a pressure washer, made like
// every AudioClipSynth recipe: deterministic, mono, peak normalised to `amplitude`, exactly
// round(seconds × sampleRate) samples long. Every periodic part is tuned to a whole number of
// cycles in the clip, so both loop without a seam. Content files name them as recipes of
// AudioClipSynth:
//
//   {"synth": "spray", "seconds": 1.5, "seed": 3}
//   {"synth": "splash", "seed": 21, "lowCut": 900, "highCut": 7000, "resonances": [2350, 3720]}
//
//   spray   seconds [1.5], seed [0], amplitude [0.6], lowCut [1200 Hz], highCut [9000 Hz]: the
//           hiss of the jet; hum [50 Hz], humLevel [0.35]: the pump's motor under it, with
//           its harmonics; strokes [10 per second], throb [0.3]: the pump's pressure pulses,
//           which swell the hiss and the hum
//   splash  seconds [1.2], seed [0], amplitude [0.5], lowCut [400 Hz], highCut [3000 Hz]: the
//           wash of water on a surface; resonances [none, in Hz], ring [0.3]: how the surface
//           itself rings under the jet (a panel of metal high and long, wood low and short);
//           spatter [40 per second]: droplets flying off it
class AudioWaterSynth {
  public:
    struct Spray {
        float seconds = 1.5f;
        std::uint32_t seed = 0;
        float amplitude = 0.6f;
        float lowCut = 1200.0f;
        float highCut = 9000.0f;
        float hum = 50.0f;
        float humLevel = 0.35f;  // the hum's loudness against the hiss's
        float strokes = 10.0f;   // pump strokes per second
        float throb = 0.3f;      // how much each stroke swells the sound, 0..1
    };
    struct Splash {
        float seconds = 1.2f;
        std::uint32_t seed = 0;
        float amplitude = 0.5f;
        float lowCut = 400.0f;
        float highCut = 3000.0f;
        std::vector<float> resonances;  // Hz; none for a surface that does not ring
        float ring = 0.3f;              // 0..1: the resonances' share and how long they ring
        float spatter = 40.0f;          // droplets per second
    };

    static std::shared_ptr<AudioClip> spray(const Spray& spec, std::string name = "spray",
                                            int sampleRate = 44100);
    static std::shared_ptr<AudioClip> splash(const Splash& spec, std::string name = "splash",
                                             int sampleRate = 44100);

    // The recipes as content describes them; throw FieldError naming a bad parameter.
    static std::shared_ptr<AudioClip> sprayFromDescription(const Json& description);
    static std::shared_ptr<AudioClip> splashFromDescription(const Json& description);
};

}  // namespace engine
