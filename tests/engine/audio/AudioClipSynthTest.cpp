/*
 * Checks the recipes that synthesise clips by measuring the sound they make, because exact samples
 * would say little about whether a hiss hisses. Most tests build clips from JSON text through make
 * and apply small measures to them: the average step between samples, the drift of their sum, the
 * strength of one frequency, or peak against RMS. The comparisons usually pair two clips that
 * differ in the parameter under test and share a seed, so the noise itself cancels out. The rest
 * cover lengths, errors, repeatability and an exact comparison for the music recipe.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioClipSynth.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSynthKit.h"
#include "engine/reflect/FieldError.h"

namespace engine::test {
namespace {

// Parses the text and runs the recipe it names. Malformed parameters surface as exceptions from
// here.
std::shared_ptr<AudioClip> make(const char* description) {
    return AudioClipSynth::fromDescription(Json::parse(description));
}

// The average distance between neighbouring samples: large for bright, fast-moving sound and small
// for dull sound at the same level. It needs at least two samples, since it divides by one less
// than their number.
float meanStep(const std::vector<float>& samples) {
    double sum = 0.0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        sum += std::abs(samples[i] - samples[i - 1]);
    return static_cast<float>(sum / static_cast<double>(samples.size() - 1));
}

TEST(AudioClipSynth, EveryRecipeMakesTheAskedLengthAtItsAmplitude) {
    // A description with the length, rate, peak and name its clip must have. Where the description
    // leaves a value out, the row pins the recipe's default.
    struct Case {
        const char* description;
        std::size_t frames;
        int sampleRate;
        float amplitude;
        const char* name;
    };
    // Frames are seconds times rate: 1.25 s at 22050 Hz is 27562.5 and comes out as 27563. A
    // jingle's length follows from its notes instead: three of 0.1 s plus a tail of 0.2 s make 0.5
    // s, or 5000 frames at 10000 Hz.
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
        {R"({"synth": "spray"})", 66150, 44100, 0.6f, "spray"},
        {R"({"synth": "spray", "seconds": 0.5, "hum": 60, "humLevel": 1, "strokes": 12,
             "throb": 0.5, "amplitude": 0.8, "sampleRate": 16000})",
         8000, 16000, 0.8f, "spray"},
        {R"({"synth": "splash", "seed": 3})", 52920, 44100, 0.5f, "splash"},
        {R"({"synth": "splash", "resonances": [1870, 2950], "ring": 0.7, "spatter": 0,
             "lowCut": 800, "highCut": 7000, "name": "OnMetal"})",
         52920, 44100, 0.5f, "OnMetal"},
        {R"({"synth": "jingle", "notes": [440, 660], "noteSeconds": 0.1, "tail": 0.3,
             "brightness": 0.6, "ring": 0.4, "amplitude": 1})",
         22050, 44100, 1.0f, "jingle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const auto clip = make(c.description);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->frameCount(), c.frames);
        EXPECT_EQ(clip->sampleRate(), c.sampleRate);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->name(), c.name);
        // The amplitude is the peak actually reached, whatever the recipe mixes together.
        EXPECT_NEAR(AudioMixer::peak(clip->samples()), c.amplitude, 1e-5f);
        // The clip keeps the description as it was given, without defaults filled in.
        EXPECT_EQ(clip->description(), Json::parse(c.description).dump());
    }
}

TEST(AudioClipSynth, SameParametersGiveTheSameSamplesAndSeedsVary) {
    // The recipes whose samples depend on a seed; the others would fail the last check, which
    // expects a new seed to change the sound.
    const char* seeded[] = {"noise", "hiss", "footstep", "music", "spray", "splash"};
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
    // Without fades the wave has its full strength from the first sample to the last.
    spec.attack = 0.0f;
    spec.release = 0.0f;
    const auto clip = AudioClipSynth::tone(spec, "tone", 8000);
    int rises = 0;
    // Counts the steps from below zero to zero or above, one per cycle. One second at 100 Hz gives
    // about 100, and the tolerance of one allows for a cycle cut off at either end.
    for (std::size_t i = 1; i < clip->frameCount(); ++i)
        rises += clip->sample(i - 1) < 0.0f && clip->sample(i) >= 0.0f ? 1 : 0;
    EXPECT_NEAR(rises, 100, 1);
}

TEST(AudioClipSynth, FadesStartAndEndInSilence) {
    // A square wave has constant magnitude, so any change in the magnitude comes from the fades
    // alone.
    const auto tone = make(R"({"synth": "tone", "wave": "square", "attack": 0.1, "release": 0.1})");
    EXPECT_EQ(tone->sample(0), 0.0f);
    EXPECT_EQ(tone->sample(tone->frameCount() - 1), 0.0f);
    // The attack of 0.1 s lasts 4410 samples. Sample 441 is a tenth of the way in, so it has a
    // tenth of the amplitude 0.5.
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
        // Tracked at every step, because the sum may wander far and still end near zero.
        worst = std::max(worst, std::abs(sum));
    }
    return static_cast<float>(worst);
}

TEST(AudioClipSynth, FiltersShapeTheNoise) {
    const auto white = make(R"({"synth": "noise", "seed": 1})");
    const auto dull = make(R"({"synth": "noise", "seed": 1, "highCut": 500})");
    // Both clips have the same seed and peak, so a step at least four times smaller can only come
    // from the high frequencies that were cut.
    EXPECT_LT(meanStep(dull->samples()) * 4.0f, meanStep(white->samples()));

    const auto thin = make(R"({"synth": "noise", "seed": 1, "lowCut": 1200})");
    const auto hiss = make(R"({"synth": "hiss", "seed": 1})");
    // The white noise has to drift by more than 10 first; otherwise the limits of 3 below would
    // show nothing about the low cut.
    EXPECT_GT(drift(*white), 10.0f);
    EXPECT_LT(drift(*thin), 3.0f);
    EXPECT_LT(drift(*hiss), 3.0f);
}

// How strongly `hz` sounds in samples [first, last) of a clip: the amplitude of that frequency
// (Goertzel), 0.5 for a full-scale sine at exactly `hz`.
double strength(const AudioClip& clip, double hz, std::size_t first = 0, std::size_t last = 0) {
    // A last of 0 stands for the end of the clip, and a value beyond the end is brought back to
    // it. The range must hold at least one sample, since the result is divided by its length.
    if (last == 0 || last > clip.frameCount())
        last = clip.frameCount();
    const double w = 2.0 * 3.14159265358979323846 * hz / clip.sampleRate();
    double re = 0.0;
    double im = 0.0;
    for (std::size_t i = first; i < last; ++i) {
        // Correlating with both cosine and sine makes the result independent of where in its cycle
        // the tone starts. For the same reason it does no harm that the phase counts from the
        // clip's start and not from the range's.
        re += clip.sample(i) * std::cos(w * static_cast<double>(i));
        im += clip.sample(i) * std::sin(w * static_cast<double>(i));
    }
    return std::sqrt(re * re + im * im) / static_cast<double>(last - first);
}

TEST(AudioClipSynth, TheSprayHasThePumpsHumAndStrokesUnderItsHiss) {
    const auto spray = make(R"({"synth": "spray", "seed": 3})");
    // The same seed gives the same hiss, and only the pump's share is taken away.
    const auto hissOnly = make(R"({"synth": "spray", "seed": 3, "humLevel": 0, "throb": 0})");
    // The motor's fundamental is there, and it is gone without the hum.
    EXPECT_GT(strength(*spray, 50.0), 10.0 * strength(*hissOnly, 50.0));
    // Above it the jet still hisses: most of the sound moves quickly.
    EXPECT_GT(meanStep(spray->samples()), 0.25f * meanStep(hissOnly->samples()));

    // The pump's strokes (10 a second) swell the sound and let it sag: around the top of each
    // stroke it is louder than around its bottom.
    const auto swell = [](const AudioClip& clip) {
        // Ten strokes a second at 44100 Hz put 4410 samples in each. The windows are an eighth of
        // that, 551 samples.
        const std::size_t stroke = 4410;
        const std::size_t width = stroke / 8;
        double top = 0.0;
        double bottom = 0.0;
        // Starts one stroke in, so the window reaching back by half its width stays inside the
        // clip, and stops a whole stroke before the end for the window around the bottom. For the
        // 66150 frames of the default spray this leaves 13 strokes.
        for (std::size_t at = stroke; at + stroke < clip.frameCount(); at += stroke) {
            for (std::size_t k = 0; k < width; ++k) {
                const float high = clip.sample(at + k - width / 2);
                const float low = clip.sample(at + stroke / 2 + k - width / 2);
                top += static_cast<double>(high) * high;
                bottom += static_cast<double>(low) * low;
            }
        }
        // Both sums cover the same number of samples, so the root of their ratio is the ratio of
        // the two RMS levels: 1 means no swelling.
        return std::sqrt(top / bottom);
    };
    EXPECT_GT(swell(*spray), 1.1);
    // Without throb, tops and bottoms must be equally loud. This shows that the measure itself
    // does not favour one of them.
    EXPECT_NEAR(swell(*hissOnly), 1.0, 0.05);

    // Both ends of the loop meet: the hum's last cycle ends where its first begins.
    const auto hum = make(R"({"synth": "spray", "humLevel": 4, "lowCut": 8000, "highCut": 9000,
                              "throb": 0, "seconds": 0.505})");
    // At 50 Hz, 0.505 s would hold 25.25 cycles, so a hum played at exactly that pitch would end a
    // quarter cycle from where it began. The length is chosen to make a loop that is not fitted to
    // whole cycles show a jump.
    const float seam = std::abs(hum->sample(0) - hum->sample(hum->frameCount() - 1));
    // The jump from the last sample back to the first may be only a few times an ordinary step, or
    // it would be heard as a click on each round.
    EXPECT_LT(seam, 4.0f * meanStep(hum->samples()));
}

TEST(AudioClipSynth, ASplashRingsAtItsSurfacesResonances) {
    const auto dull = make(R"({"synth": "splash", "seed": 5, "lowCut": 800, "highCut": 7000,
                               "spatter": 0})");
    const auto metal = make(R"({"synth": "splash", "seed": 5, "lowCut": 800, "highCut": 7000,
                                "spatter": 0, "resonances": [2950], "ring": 0.8})");
    // Averaged over a narrow band, so one unlucky frequency of the noise does not decide.
    const auto band = [](const AudioClip& clip, double centre) {
        double power = 0.0;
        for (int k = -10; k <= 10; ++k) {
            const double s = strength(clip, centre + 2.0 * k);
            power += s * s;
        }
        return std::sqrt(power / 21.0);
    };
    // The clips differ only in their resonance settings, so the surplus at 2950 Hz is the ring.
    EXPECT_GT(band(*metal, 2950.0), 4.0 * band(*dull, 2950.0));
    // The ring is narrow: a little beside it there is no such peak.
    EXPECT_GT(band(*metal, 2950.0), 4.0 * band(*metal, 2300.0));

    // Spatter adds droplets: short bright blips that stand out of the wash.
    const auto drops = make(R"({"synth": "splash", "seed": 5, "lowCut": 800, "highCut": 7000,
                                "spatter": 80})");
    // Peak over RMS. The recipe fixes the peak, so a higher value means the wash lies lower
    // beneath the blips.
    const auto crest = [](const AudioClip& clip) {
        return AudioMixer::peak(clip.samples()) / AudioMixer::rms(clip.samples());
    };
    EXPECT_GT(crest(*drops), crest(*dull));
}

TEST(AudioClipSynth, BrightJinglesGlintAndRingingNotesHoldOnUnderTheNext) {
    const char* plain = R"({"synth": "jingle", "notes": [440, 660], "noteSeconds": 0.2,
                            "tail": 0.2, "wave": "sine"})";
    const auto base = make(plain);
    // Starts from the plain description and changes one parameter, so the two clips differ in
    // nothing else.
    Json description = Json::parse(plain);
    description["brightness"] = 0.8;
    const auto bright = make(description.dump().c_str());
    // In the first note's slot: its octave and its third partial are there only when bright.
    const std::size_t slot = 8820;
    // The slot covers the first 0.2 s, or 8820 samples, where only the 440 Hz note plays. The
    // limit matters for 1320 Hz, which is the third partial of 440 but also the octave of the
    // second note at 660.
    EXPECT_GT(strength(*bright, 880.0, 0, slot), 5.0 * strength(*base, 880.0, 0, slot));
    EXPECT_GT(strength(*bright, 1320.0, 0, slot / 2), 5.0 * strength(*base, 1320.0, 0, slot / 2));

    // Parsed again so that the brightness set above does not carry over into the ringing clip.
    description = Json::parse(plain);
    description["ring"] = 1.5;
    const auto ringing = make(description.dump().c_str());
    // In the second note's slot, the first note still sounds when it rings.
    EXPECT_GT(strength(*ringing, 440.0, slot, 2 * slot),
              2.0 * strength(*base, 440.0, slot, 2 * slot));
}

TEST(AudioClipSynth, MusicKeepsAnEvenLoudness) {
    // Peaks no higher than about twice the RMS, so music set to a loudness does not poke out.
    for (const char* description : {R"({"synth": "music", "seed": 1, "tempo": 96, "seconds": 10})",
                                    R"({"synth": "music", "seed": 2, "root": 196})"}) {
        SCOPED_TRACE(description);
        const auto music = make(description);
        // The ratio of peak to RMS is about 1.41 for a plain sine and grows as single peaks stick
        // out, so the limit bounds how uneven the mix may be.
        EXPECT_LT(AudioMixer::peak(music->samples()) / AudioMixer::rms(music->samples()), 2.6f);
    }
}

TEST(AudioClipSynth, BadDescriptionsNameTheParameter) {
    // A faulty description, the parameter path the error must name and a text its detail must
    // contain, often the allowed range or the known names. An empty text is found in any string,
    // so those rows check the path alone.
    struct Case {
        const char* description;
        const char* path;
        const char* mentions;
    };
    // Elements of an array are counted from zero in the path: the second note, "x", is reported as
    // notes[1]. A missing recipe name or a description that is not an object has no parameter to
    // point to, so the path is empty.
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
        {R"({"synth": "jingle", "brightness": 2})", "brightness", "1.0"},
        {R"({"synth": "spray", "hum": 0})", "hum", "10.0"},
        {R"({"synth": "spray", "pitch": 1})", "pitch", "humLevel"},
        {R"({"synth": "splash", "resonances": []})", "resonances", "at least one"},
        {R"({"synth": "splash", "ring": -1})", "ring", "0.0"},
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

// Callers in code fill the structs directly and bypass the JSON checks, so the recipes have to
// refuse bad values themselves.
TEST(AudioClipSynth, CodeThatAsksForTheImpossibleGetsAnError) {
    AudioClipSynth::Tone tone;
    // Each ordered comparison with NaN is false, so a range check that looks only for values too
    // low or too high would let it through.
    tone.frequency = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(AudioClipSynth::tone(tone), std::invalid_argument);
    AudioClipSynth::Noise noise;
    noise.seconds = 0.0f;
    EXPECT_THROW(AudioClipSynth::noise(noise), std::invalid_argument);
    AudioClipSynth::Jingle jingle;
    // An empty list leaves no note to play, so it is refused, as it is in JSON.
    jingle.notes.clear();
    EXPECT_THROW(AudioClipSynth::jingle(jingle), std::invalid_argument);
    AudioClipSynth::Music music;
    EXPECT_THROW(AudioClipSynth::music(music, "music", 10), std::invalid_argument);
}

// The music bed in one plain pass over its samples, as the recipe reads: the clip, made in
// stretches on the workers, must hold exactly these samples, across every seam between them.
std::vector<float> musicInOnePass(const AudioClipSynth::Music& spec, int sampleRate) {
    // Uses the recipe's own frame count, so the two results line up sample by sample.
    const std::size_t frames = synth::framesFor(spec.seconds, sampleRate);
    std::vector<float> samples(frames);
    const double beat = 60.0 / spec.tempo;
    const double bar = beat * 4.0;
    // Semitones above the root, one row per bar, repeating after four bars.
    const int chords[4][3] = {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}};
    const int pentatonic[6] = {0, 2, 4, 7, 9, 12};
    // One note per beat that has begun, plus one spare, so the index in the loop stays in range
    // even where rounding pushes the last sample into the next beat. With beats of 0.625 s, 2.3 s
    // cover 3.68 beats, which gives 4 + 1 notes.
    std::vector<int> melody(static_cast<std::size_t>(std::ceil(spec.seconds / beat)) + 1);
    synth::NoiseRandom random(spec.seed);
    // Drawn in order before any sample is made. The sequence depends on the seed and the number of
    // calls, so drawing in another order would change the melody. The added 12 lifts it by an
    // octave.
    for (int& note : melody)
        note = pentatonic[random.next() % 6] + 12;
    // Twelve steps double the frequency: 196 Hz and 12 steps give 392 Hz.
    auto semitones = [](double base, double steps) { return base * std::pow(2.0, steps / 12.0); };
    // Runs from 1 at phase 0 through 0 at a quarter to -1 at a half and back, using only the
    // fractional part of the phase.
    auto triangle = [](double phase) {
        return 4.0 * std::abs(phase - std::floor(phase) - 0.5) - 1.0;
    };
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const auto beatIndex = static_cast<std::size_t>(t / beat);
        const auto barIndex = static_cast<std::size_t>(t / bar);
        const double inBeat = t - static_cast<double>(beatIndex) * beat;
        const double inBar = t - static_cast<double>(barIndex) * bar;
        // The pad fades over 20 ms at both ends of a bar, so the change of chord falls on silence
        // and does not click. At 10 ms into the bar the gain is 0.01 / 0.02 = 0.5.
        const double padGain = std::min({1.0, inBar / 0.02, (bar - inBar) / 0.02});
        double value = 0.0;
        for (int k = 0; k < 3; ++k)
            value += 0.25 * padGain * triangle(semitones(spec.root, chords[barIndex % 4][k]) * t);
        // The bass is a sine on the chord's first note, taken from half the root and so an octave
        // down, plucked anew on each beat.
        value += 0.5 *
                 std::sin(synth::kTwoPi * semitones(spec.root / 2.0, chords[barIndex % 4][0]) * t) *
                 synth::pluck(inBeat, beat);
        // The melody is plucked on the beat too, but with half a beat as its length.
        value += 0.3 * std::sin(synth::kTwoPi * semitones(spec.root, melody[beatIndex]) * t) *
                 synth::pluck(inBeat, beat / 2.0);
        // The hyperbolic tangent rounds off loud moments and keeps every value within -1 and 1.
        // Exact equality is tested later, so the order of the arithmetic and the place where it
        // narrows to float are part of what is compared.
        samples[i] = static_cast<float>(std::tanh(1.5 * value));
    }
    // Has to come after the whole loop, because the scale depends on the peak of all samples.
    synth::normalize(samples, spec.amplitude);
    return samples;
}

TEST(AudioClipSynth, MusicHoldsTheSamplesOfOnePlainPass) {
    AudioClipSynth::Music music;
    music.seconds = 2.3f;  // several stretches and a short last one
    music.seed = 5;
    music.root = 196.0f;
    const auto clip = AudioClipSynth::music(music, "music", 22050);
    const std::vector<float> expected = musicInOnePass(music, 22050);
    // Must hold before the loop below, which indexes both vectors with the same counter.
    ASSERT_EQ(clip->samples().size(), expected.size());
    // Counting the differences gives one failure line with a number, where a check per sample
    // could print about 50000.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < expected.size(); ++i)
        differing += clip->samples()[i] == expected[i] ? 0 : 1;
    // Equality is exact, with no tolerance: a stretch that started from a slightly different phase
    // or note would show up here.
    EXPECT_EQ(differing, 0u);
}

TEST(AudioClip, RefusesSamplesThatDoNotFit) {
    // Three samples cannot be shared evenly between two channels. The next two lines try a sample
    // rate of 10 and a channel count of zero.
    EXPECT_THROW(AudioClip("x", 44100, 2, std::vector<float>(3)), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", 10, 1, {}), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", 44100, 0, {}), std::invalid_argument);
    // Samples are interleaved: frame 0 holds 0.1 and 0.2, frame 1 holds 0.3 and 0.4. Two frames at
    // 1000 Hz last 0.002 s.
    const AudioClip stereo("x", 1000, 2, {0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(stereo.frameCount(), 2u);
    EXPECT_DOUBLE_EQ(stereo.length(), 0.002);
    EXPECT_EQ(stereo.sample(1, 1), 0.4f);
    EXPECT_EQ(stereo.sample(1, 3), 0.4f);  // channels past the clip's own wrap
    // Frame 2 lies past the end and reads as silence, unlike a channel that is too high, which
    // wraps: 3 % 2 = 1.
    EXPECT_EQ(stereo.sample(2, 0), 0.0f);
}

}  // namespace
}  // namespace engine::test
