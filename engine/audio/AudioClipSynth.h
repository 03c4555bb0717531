#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/reflect/Json.h"

namespace engine {

// Generated sounds, so the game ships no recorded audio. Every recipe is deterministic: the
// same parameters (and seed) give the same samples, sample for sample. Clips are mono, peak
// normalised to their `amplitude`, and exactly round(seconds × sampleRate) samples long.
//
// Content files describe a clip by recipe (see AudioClipCodec):
//
//   {"synth": "tone", "frequency": 440, "seconds": 0.5, "wave": "sine"}
//   {"synth": "hiss", "seconds": 1.5, "seed": 3}
//
// Recipes and their parameters (defaults in brackets); every recipe also takes "name" (the
// recipe's name) and "sampleRate" [44100]:
//   tone      frequency [440 Hz], seconds [0.5], amplitude [0.5], wave [sine | square |
//             triangle | saw], attack [0.005 s], release [0.05 s]: linear fades in and out
//   noise     seconds [1], seed [0], amplitude [0.3], lowCut [0 Hz: none], highCut [0 Hz:
//             none], attack [0 s], release [0 s]: white noise through one-pole filters
//   hiss      noise with lowCut [1200], highCut [9000], amplitude [0.25], seconds [1.5] and
//             no fades, so it loops without a seam: the spray of a nozzle
//   click     seconds [0.03], frequency [1800 Hz], amplitude [0.6]: a quickly decaying blip
//   jingle    notes [C5 E5 G5 C6, in Hz], noteSeconds [0.12], tail [0.3 s], amplitude [0.5],
//             wave [triangle], brightness [0: none, up to 1], ring [0 s: each note within its
//             slot]: plucked notes one after another, the last one ringing on; brightness adds
//             upper partials that glint on each attack, ring lets the earlier notes sound on
//             under the later ones; lasts notes × noteSeconds + tail
//   footstep  seconds [0.18], frequency [70 Hz], seed [0], amplitude [0.8]: a low thump with
//             a scuff of filtered noise; each seed gives a slightly different step
//   music     seconds [9.6], tempo [100 bpm], root [220 Hz], seed [0], amplitude [0.3]: a
//             bed of pad chords, bass and a seeded pentatonic melody (I V vi IV, a bar each),
//             gently saturated so its loudness stays even (peak about twice the RMS); a
//             length of whole bars (4 beats: 2.4 s at 100 bpm) loops seamlessly
//   spray, splash  the pressure washer's loops (AudioWaterSynth)
class AudioClipSynth {
  public:
    static constexpr int kDefaultSampleRate = 44100;

    enum class Wave { Sine, Square, Triangle, Saw };

    struct Tone {
        float frequency = 440.0f;
        float seconds = 0.5f;
        float amplitude = 0.5f;
        Wave wave = Wave::Sine;
        float attack = 0.005f;
        float release = 0.05f;
    };
    struct Noise {
        float seconds = 1.0f;
        std::uint32_t seed = 0;
        float amplitude = 0.3f;
        float lowCut = 0.0f;   // high-pass corner in Hz; 0 for none
        float highCut = 0.0f;  // low-pass corner in Hz; 0 for none
        float attack = 0.0f;
        float release = 0.0f;
    };
    struct Click {
        float seconds = 0.03f;
        float frequency = 1800.0f;
        float amplitude = 0.6f;
    };
    struct Jingle {
        std::vector<float> notes{523.25f, 659.25f, 783.99f, 1046.5f};
        float noteSeconds = 0.12f;
        float tail = 0.3f;
        float amplitude = 0.5f;
        Wave wave = Wave::Triangle;
        float brightness = 0.0f;  // 0..1: upper partials and a sparkle on every note
        float ring = 0.0f;        // seconds the notes before the last ring on; 0: their slot
    };
    struct Footstep {
        float seconds = 0.18f;
        float frequency = 70.0f;
        std::uint32_t seed = 0;
        float amplitude = 0.8f;
    };
    struct Music {
        float seconds = 9.6f;
        float tempo = 100.0f;  // beats per minute
        float root = 220.0f;   // Hz
        std::uint32_t seed = 0;
        float amplitude = 0.3f;
    };

    static Noise hissDefaults();

    static std::shared_ptr<AudioClip> tone(const Tone& spec, std::string name = "tone",
                                           int sampleRate = kDefaultSampleRate);
    static std::shared_ptr<AudioClip> noise(const Noise& spec, std::string name = "noise",
                                            int sampleRate = kDefaultSampleRate);
    static std::shared_ptr<AudioClip> click(const Click& spec, std::string name = "click",
                                            int sampleRate = kDefaultSampleRate);
    static std::shared_ptr<AudioClip> jingle(const Jingle& spec, std::string name = "jingle",
                                             int sampleRate = kDefaultSampleRate);
    static std::shared_ptr<AudioClip> footstep(const Footstep& spec, std::string name = "footstep",
                                               int sampleRate = kDefaultSampleRate);
    static std::shared_ptr<AudioClip> music(const Music& spec, std::string name = "music",
                                            int sampleRate = kDefaultSampleRate);

    // Makes a clip from a content description. Throws FieldError naming the bad parameter
    // (an empty path for the description as a whole), e.g. for an unknown recipe. The clip
    // keeps the description, so it is written back as it was read.
    static std::shared_ptr<AudioClip> fromDescription(const Json& description);
    // How many clips fromDescription() has made.
    static std::uint64_t descriptionRuns();
    static std::vector<std::string> recipeNames();
};

}  // namespace engine
