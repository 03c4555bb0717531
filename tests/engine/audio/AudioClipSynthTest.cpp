#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioClipSynth.h"
#include "engine/audio/AudioMixer.h"
#include "engine/reflect/FieldError.h"

namespace engine::test {
namespace {

std::shared_ptr<AudioClip> make(const char* description) {
    return AudioClipSynth::fromDescription(Json::parse(description));
}

float meanStep(const std::vector<float>& samples) {
    double sum = 0.0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        sum += std::abs(samples[i] - samples[i - 1]);
    return static_cast<float>(sum / static_cast<double>(samples.size() - 1));
}

TEST(AudioClipSynth, EveryRecipeMakesTheAskedLengthAtItsAmplitude) {
    struct Case {
        const char* description;
        std::size_t frames;
        int sampleRate;
        float amplitude;
        const char* name;
    };
    const Case cases[] = {
        {R"({"synth": "tone", "seconds": 0.5, "sampleRate": 8000})", 4000, 8000, 0.5f, "tone"},
        {R"({"synth": "tone", "seconds": 0.25, "wave": "square", "amplitude": 0.9,
             "name": "Beep"})",
         11025, 44100, 0.9f, "Beep"},
        {R"({"synth": "noise", "seconds": 1.25, "sampleRate": 22050, "seed": 2})", 27563, 22050,
         0.3f, "noise"},
        {R"({"synth": "hiss"})", 66150, 44100, 0.25f, "hiss"},
        {R"({"synth": "click"})", 1323, 44100, 0.6f, "click"},
        {R"({"synth": "jingle", "notes": [440, 550, 660], "noteSeconds": 0.1, "tail": 0.2,
             "sampleRate": 10000})",
         5000, 10000, 0.5f, "jingle"},
        {R"({"synth": "footstep", "seed": 4})", 7938, 44100, 0.8f, "footstep"},
        {R"({"synth": "music", "seconds": 2.4, "sampleRate": 8000, "amplitude": 0.4})", 19200, 8000,
         0.4f, "music"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const auto clip = make(c.description);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->frameCount(), c.frames);
        EXPECT_EQ(clip->sampleRate(), c.sampleRate);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_NEAR(AudioMixer::peak(clip->samples()), c.amplitude, 1e-5f);
        EXPECT_EQ(clip->description(), Json::parse(c.description).dump());
    }
}

TEST(AudioClipSynth, SameParametersGiveTheSameSamplesAndSeedsVary) {
    const char* seeded[] = {"noise", "hiss", "footstep", "music"};
    for (const char* recipe : seeded) {
        SCOPED_TRACE(recipe);
        Json description{{"synth", recipe}, {"seconds", 0.5}, {"sampleRate", 8000}, {"seed", 3}};
        const auto first = AudioClipSynth::fromDescription(description);
        const auto again = AudioClipSynth::fromDescription(description);
        EXPECT_EQ(first->samples(), again->samples());
        description["seed"] = 4;
        const auto other = AudioClipSynth::fromDescription(description);
        EXPECT_NE(first->samples(), other->samples());
    }
}

TEST(AudioClipSynth, ToneHasItsFrequency) {
    AudioClipSynth::Tone spec;
    spec.frequency = 100.0f;
    spec.seconds = 1.0f;
    spec.attack = 0.0f;
    spec.release = 0.0f;
    const auto clip = AudioClipSynth::tone(spec, "tone", 8000);
    int rises = 0;
    for (std::size_t i = 1; i < clip->frameCount(); ++i)
        rises += clip->sample(i - 1) < 0.0f && clip->sample(i) >= 0.0f ? 1 : 0;
    EXPECT_NEAR(rises, 100, 1);
}

TEST(AudioClipSynth, FadesStartAndEndInSilence) {
    const auto tone = make(R"({"synth": "tone", "wave": "square", "attack": 0.1, "release": 0.1})");
    EXPECT_EQ(tone->sample(0), 0.0f);
    EXPECT_EQ(tone->sample(tone->frameCount() - 1), 0.0f);
    EXPECT_NEAR(std::abs(tone->sample(441)), 0.05f, 1e-3f);  // a tenth into the attack
    EXPECT_FLOAT_EQ(std::abs(tone->sample(11025)), 0.5f);    // full strength in the middle
}

// The largest magnitude the running sum of the samples reaches: white noise wanders off like a
// random walk, noise without its low frequencies keeps coming back.
float drift(const AudioClip& clip) {
    double sum = 0.0;
    double worst = 0.0;
    for (float s : clip.samples()) {
        sum += s;
        worst = std::max(worst, std::abs(sum));
    }
    return static_cast<float>(worst);
}

TEST(AudioClipSynth, FiltersShapeTheNoise) {
    const auto white = make(R"({"synth": "noise", "seed": 1})");
    const auto dull = make(R"({"synth": "noise", "seed": 1, "highCut": 500})");
    EXPECT_LT(meanStep(dull->samples()) * 4.0f, meanStep(white->samples()));

    const auto thin = make(R"({"synth": "noise", "seed": 1, "lowCut": 1200})");
    const auto hiss = make(R"({"synth": "hiss", "seed": 1})");
    EXPECT_GT(drift(*white), 10.0f);
    EXPECT_LT(drift(*thin), 3.0f);
    EXPECT_LT(drift(*hiss), 3.0f);
}

TEST(AudioClipSynth, BadDescriptionsNameTheParameter) {
    struct Case {
        const char* description;
        const char* path;
        const char* mentions;
    };
    const Case cases[] = {
        {R"({"synth": "boom"})", "synth", "known: click"},
        {R"({"synth": 7})", "synth", "recipe"},
        {R"({"seconds": 1})", "", "synth"},
        {R"([1, 2])", "", "description"},
        {R"({"synth": "tone", "loudness": 1})", "loudness", "frequency"},
        {R"({"synth": "tone", "frequency": -5})", "frequency", "from 1.0 to 20000.0"},
        {R"({"synth": "tone", "frequency": "high"})", "frequency", "number"},
        {R"({"synth": "tone", "wave": "bumpy"})", "wave", "sine"},
        {R"({"synth": "noise", "seconds": 0})", "seconds", "0.001"},
        {R"({"synth": "music", "seconds": 1000})", "seconds", "120"},
        {R"({"synth": "hiss", "seed": -1})", "seed", ""},
        {R"({"synth": "click", "sampleRate": 100})", "sampleRate", "8000"},
        {R"({"synth": "jingle", "notes": [440, "x"]})", "notes[1]", ""},
        {R"({"synth": "jingle", "notes": []})", "notes", "at least one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        try {
            make(c.description);
            ADD_FAILURE() << "no error";
        } catch (const FieldError& e) {
            EXPECT_EQ(e.path(), c.path);
            EXPECT_NE(e.detail().find(c.mentions), std::string::npos) << e.detail();
        }
    }
}

TEST(AudioClipSynth, CodeThatAsksForTheImpossibleGetsAnError) {
    AudioClipSynth::Tone tone;
    tone.frequency = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(AudioClipSynth::tone(tone), std::invalid_argument);
    AudioClipSynth::Noise noise;
    noise.seconds = 0.0f;
    EXPECT_THROW(AudioClipSynth::noise(noise), std::invalid_argument);
    AudioClipSynth::Jingle jingle;
    jingle.notes.clear();
    EXPECT_THROW(AudioClipSynth::jingle(jingle), std::invalid_argument);
    AudioClipSynth::Music music;
    EXPECT_THROW(AudioClipSynth::music(music, "music", 10), std::invalid_argument);
}

TEST(AudioClip, RefusesSamplesThatDoNotFit) {
    EXPECT_THROW(AudioClip("x", 44100, 2, std::vector<float>(3)), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", 10, 1, {}), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", 44100, 0, {}), std::invalid_argument);
    const AudioClip stereo("x", 1000, 2, {0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(stereo.frameCount(), 2u);
    EXPECT_DOUBLE_EQ(stereo.length(), 0.002);
    EXPECT_EQ(stereo.sample(1, 1), 0.4f);
    EXPECT_EQ(stereo.sample(1, 3), 0.4f);  // channels past the clip's own wrap
    EXPECT_EQ(stereo.sample(2, 0), 0.0f);
}

}  // namespace
}  // namespace engine::test
