/*
 * Makes audio clips from arithmetic alone, with no sound files. A JSON description enters at
 * fromDescription(), which finds its recipe in a table; the recipe reads the fields into a spec
 * and hands it to the matching generator, which code can also call directly. The generators here
 * fill a mono buffer sample by sample, then set its level, and all but the music bed end with a
 * fade. Randomness comes from a generator seeded by the spec, so the order of draws is part of the
 * sound. Only the music bed is split across worker threads.
 */
#include "engine/audio/AudioClipSynth.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string_view>

#include "engine/audio/AudioSynthKit.h"
#include "engine/audio/AudioSynthParams.h"
#include "engine/audio/AudioWaterSynth.h"
#include "engine/reflect/FieldError.h"
#include "engine/services/WorkerPool.h"

namespace engine {

namespace {

using Wave = AudioClipSynth::Wave;

using synth::fade;
using synth::framesFor;
using synth::kTwoPi;
using synth::lowPassCoefficient;
using synth::makeClip;
using synth::NoiseRandom;
using synth::normalize;
using synth::pluck;
using synth::requireFinite;

double waveAt(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Square:
            return p < 0.5 ? 1.0 : -1.0;
        case Wave::Triangle:
            return 4.0 * std::abs(p - 0.5) - 1.0;
        case Wave::Saw:
            return 2.0 * p - 1.0;
        case Wave::Sine:
            break;
    }
    return std::sin(kTwoPi * p);
}

// Equal temperament: 12 steps double the frequency, and 7 steps above 220 Hz give about 329.6 Hz.
double semitones(double base, double steps) {
    return base * std::pow(2.0, steps / 12.0);
}

Wave waveNamed(const AudioSynthParams& params, Wave fallback) {
    static const std::map<std::string, Wave, std::less<>> names{{"sine", Wave::Sine},
                                                                {"square", Wave::Square},
                                                                {"triangle", Wave::Triangle},
                                                                {"saw", Wave::Saw}};
    // The fallback is turned back into its name so that a given and a defaulted wave pass through
    // the same look-up below. Each Wave value therefore needs an entry in `names`.
    std::string fallbackName;
    for (const auto& [name, wave] : names) {
        if (wave == fallback)
            fallbackName = name;
    }
    const std::string name = params.text("wave", fallbackName);
    const auto it = names.find(name);
    if (it == names.end())
        throw FieldError("wave",
                         "unknown wave \"" + name + "\" (expected sine, square, triangle or saw)");
    return it->second;
}

// ---- recipes read from descriptions --------------------------------------------------------

using Recipe = std::function<std::shared_ptr<AudioClip>(const Json&)>;

// Each read passes the spec's present value as the fallback, so the defaults live in the spec type
// and not here. The other recipes follow the same pattern. A new field must be added both to the
// key list and to the reads.
std::shared_ptr<AudioClip> toneRecipe(const Json& json) {
    const AudioSynthParams p(json,
                             {"frequency", "seconds", "amplitude", "wave", "attack", "release"});
    AudioClipSynth::Tone spec;
    spec.frequency = p.number("frequency", spec.frequency, 1.0f, 20000.0f);
    spec.seconds = p.seconds(spec.seconds);
    spec.amplitude = p.number("amplitude", spec.amplitude, 0.0f, 1.0f);
    spec.wave = waveNamed(p, spec.wave);
    spec.attack = p.number("attack", spec.attack, 0.0f, AudioSynthParams::kMaxSeconds);
    spec.release = p.number("release", spec.release, 0.0f, AudioSynthParams::kMaxSeconds);
    return AudioClipSynth::tone(spec, p.name("tone"), p.sampleRate());
}

// Takes the starting spec by value, so that noise and hiss can share the reads while beginning
// from different defaults. Attack and release are left as they came in.
AudioClipSynth::Noise readNoise(const AudioSynthParams& p, AudioClipSynth::Noise spec) {
    spec.seconds = p.seconds(spec.seconds);
    spec.seed = p.seed();
    spec.amplitude = p.number("amplitude", spec.amplitude, 0.0f, 1.0f);
    spec.lowCut = p.number("lowCut", spec.lowCut, 0.0f, 20000.0f);
    spec.highCut = p.number("highCut", spec.highCut, 0.0f, 20000.0f);
    return spec;
}

std::shared_ptr<AudioClip> noiseRecipe(const Json& json) {
    const AudioSynthParams p(
        json, {"seconds", "seed", "amplitude", "lowCut", "highCut", "attack", "release"});
    AudioClipSynth::Noise spec = readNoise(p, {});
    spec.attack = p.number("attack", spec.attack, 0.0f, AudioSynthParams::kMaxSeconds);
    spec.release = p.number("release", spec.release, 0.0f, AudioSynthParams::kMaxSeconds);
    return AudioClipSynth::noise(spec, p.name("noise"), p.sampleRate());
}

std::shared_ptr<AudioClip> hissRecipe(const Json& json) {
    // Attack and release are not among the keys: a hiss keeps the ones from hissDefaults().
    const AudioSynthParams p(json, {"seconds", "seed", "amplitude", "lowCut", "highCut"});
    return AudioClipSynth::noise(readNoise(p, AudioClipSynth::hissDefaults()), p.name("hiss"),
                                 p.sampleRate());
}

std::shared_ptr<AudioClip> clickRecipe(const Json& json) {
    const AudioSynthParams p(json, {"seconds", "frequency", "amplitude"});
    AudioClipSynth::Click spec;
    spec.seconds = p.seconds(spec.seconds);
    spec.frequency = p.number("frequency", spec.frequency, 1.0f, 20000.0f);
    spec.amplitude = p.number("amplitude", spec.amplitude, 0.0f, 1.0f);
    return AudioClipSynth::click(spec, p.name("click"), p.sampleRate());
}

std::shared_ptr<AudioClip> jingleRecipe(const Json& json) {
    const AudioSynthParams p(
        json, {"notes", "noteSeconds", "tail", "amplitude", "wave", "brightness", "ring"});
    AudioClipSynth::Jingle spec;
    spec.notes = p.numbers("notes", spec.notes, 1.0f, 20000.0f);
    spec.noteSeconds = p.number("noteSeconds", spec.noteSeconds, 0.01f, 10.0f);
    spec.tail = p.number("tail", spec.tail, 0.0f, 10.0f);
    spec.amplitude = p.number("amplitude", spec.amplitude, 0.0f, 1.0f);
    spec.wave = waveNamed(p, spec.wave);
    spec.brightness = p.number("brightness", spec.brightness, 0.0f, 1.0f);
    spec.ring = p.number("ring", spec.ring, 0.0f, 10.0f);
    // Bounds the work as well as the length, since jingle() runs from each note's start to the end
    // of the buffer.
    if (spec.notes.size() > 256)
        throw FieldError("notes", "a jingle takes at most 256 notes");
    return AudioClipSynth::jingle(spec, p.name("jingle"), p.sampleRate());
}

std::shared_ptr<AudioClip> footstepRecipe(const Json& json) {
    const AudioSynthParams p(json, {"seconds", "frequency", "seed", "amplitude"});
    AudioClipSynth::Footstep spec;
    spec.seconds = p.seconds(spec.seconds);
    spec.frequency = p.number("frequency", spec.frequency, 10.0f, 2000.0f);
    spec.seed = p.seed();
    spec.amplitude = p.number("amplitude", spec.amplitude, 0.0f, 1.0f);
    return AudioClipSynth::footstep(spec, p.name("footstep"), p.sampleRate());
}

std::shared_ptr<AudioClip> musicRecipe(const Json& json) {
    const AudioSynthParams p(json, {"seconds", "tempo", "root", "seed", "amplitude"});
    AudioClipSynth::Music spec;
    spec.seconds = p.seconds(spec.seconds);
    spec.tempo = p.number("tempo", spec.tempo, 20.0f, 300.0f);
    spec.root = p.number("root", spec.root, 20.0f, 5000.0f);
    spec.seed = p.seed();
    spec.amplitude = p.number("amplitude", spec.amplitude, 0.0f, 1.0f);
    return AudioClipSynth::music(spec, p.name("music"), p.sampleRate());
}

// The one list of recipes. fromDescription() dispatches on it and recipeNames() reads it, so an
// entry added here is also accepted by the cache's prefetcher. Being a function-local static, it
// is built on first use, and the map keeps the names sorted for error messages.
const std::map<std::string, Recipe, std::less<>>& recipes() {
    static const std::map<std::string, Recipe, std::less<>> table{
        {"tone", toneRecipe},
        {"noise", noiseRecipe},
        {"hiss", hissRecipe},
        {"click", clickRecipe},
        {"jingle", jingleRecipe},
        {"footstep", footstepRecipe},
        {"music", musicRecipe},
        {"spray", AudioWaterSynth::sprayFromDescription},
        {"splash", AudioWaterSynth::splashFromDescription}};
    return table;
}

}  // namespace

AudioClipSynth::Noise AudioClipSynth::hissDefaults() {
    Noise spec;
    spec.seconds = 1.5f;
    spec.amplitude = 0.25f;
    spec.lowCut = 1200.0f;
    spec.highCut = 9000.0f;
    return spec;
}

std::shared_ptr<AudioClip> AudioClipSynth::tone(const Tone& spec, std::string name,
                                                int sampleRate) {
    // Code may call the generators without a recipe's range checks, so they test for NaN and
    // infinity themselves.
    requireFinite(spec.frequency, "frequency");
    std::vector<float> samples(framesFor(spec.seconds, sampleRate));
    // Cycles per sample: 441 Hz at 44100 Hz gives 0.01. The loop multiplies this by the index
    // instead of adding it up, so rounding errors do not build up over a long tone.
    const double step = static_cast<double>(spec.frequency) / sampleRate;
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(waveAt(spec.wave, step * static_cast<double>(i)));
    // The level is set before the fade, so long attack or release ramps have no say in the gain
    // that is chosen.
    normalize(samples, spec.amplitude);
    fade(samples, sampleRate, spec.attack, spec.release);
    return makeClip(std::move(name), sampleRate, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClipSynth::noise(const Noise& spec, std::string name,
                                                 int sampleRate) {
    // Seeded from the spec alone, so equal specs at the same rate give equal samples.
    NoiseRandom random(spec.seed);
    std::vector<float> samples = synth::bandNoise(framesFor(spec.seconds, sampleRate), random,
                                                  spec.lowCut, spec.highCut, sampleRate);
    normalize(samples, spec.amplitude);
    fade(samples, sampleRate, spec.attack, spec.release);
    return makeClip(std::move(name), sampleRate, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClipSynth::click(const Click& spec, std::string name,
                                                 int sampleRate) {
    requireFinite(spec.frequency, "frequency");
    std::vector<float> samples(framesFor(spec.seconds, sampleRate));
    // The decay follows the length, so a click always spans five decay times: 0.05 seconds gives a
    // decay of 0.01.
    const double decay = static_cast<double>(spec.seconds) / 5.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        samples[i] = static_cast<float>(std::sin(kTwoPi * spec.frequency * t) * pluck(t, decay));
    }
    normalize(samples, spec.amplitude);
    // A fixed 2 ms release, whatever the length, brings the end down so that the cut-off does not
    // add a click of its own.
    fade(samples, sampleRate, 0.0f, 0.002f);
    return makeClip(std::move(name), sampleRate, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClipSynth::jingle(const Jingle& spec, std::string name,
                                                  int sampleRate) {
    // An empty list has no last note to carry the tail, so it is refused before anything is sized.
    if (spec.notes.empty())
        throw std::invalid_argument("audio synth: a jingle needs at least one note");
    requireFinite(spec.noteSeconds, "noteSeconds");
    requireFinite(spec.tail, "tail");
    requireFinite(spec.brightness, "brightness");
    requireFinite(spec.ring, "ring");
    for (float note : spec.notes)
        requireFinite(note, "a note");
    const double bright = std::clamp(spec.brightness, 0.0f, 1.0f);
    // Each note gets at least a millisecond. Four notes of 0.12 seconds with a tail of 0.5 make 4
    // * 0.12 + 0.5 = 0.98 seconds in total.
    const double slot = std::max(0.001f, spec.noteSeconds);
    const double total = slot * static_cast<double>(spec.notes.size()) + std::max(0.0f, spec.tail);
    std::vector<float> samples(framesFor(static_cast<float>(total), sampleRate));
    for (std::size_t n = 0; n < spec.notes.size(); ++n) {
        // The last note decays over its slot and the tail. With a slot of 0.12 and a tail of 0.6
        // its decay is 0.72 / 3 = 0.24; earlier notes get 0.12 / 1.5 = 0.08, or 0.3 when `ring` is
        // 0.9.
        const bool last = n + 1 == spec.notes.size();
        const double start = slot * static_cast<double>(n);
        // Earlier notes fade within their slot, or ring on under the later ones for `ring`
        // seconds, so a run of notes builds up into a chord.
        const double decay =
            last ? (slot + spec.tail) / 3.0 : (spec.ring > 0.0f ? spec.ring / 3.0 : slot / 1.5);
        const double hz = spec.notes[n];
        // Rounding can put the first sample up to half a sample before `start`, so `t` may begin
        // slightly below zero; waveAt() copes with the negative phase.
        const auto first = static_cast<std::size_t>(std::llround(start * sampleRate));
        // Runs to the end of the buffer and not of the slot, which is what lets a note sound on
        // under those after it.
        for (std::size_t i = first; i < samples.size(); ++i) {
            const double t = static_cast<double>(i) / sampleRate - start;
            double value = waveAt(spec.wave, hz * t) * pluck(t, decay);
            // Brightness: the second and third partials, and a sparkle two octaves up, each
            // fading faster than the note, so the attack glints and the ring stays round.
            if (bright > 0.0)
                value += bright * (0.5 * std::sin(kTwoPi * 2.0 * hz * t) * pluck(t, decay * 0.5) +
                                   0.3 * std::sin(kTwoPi * 3.0 * hz * t) * pluck(t, decay * 0.3) +
                                   0.2 * std::sin(kTwoPi * 4.0 * hz * t) * pluck(t, 0.04));
            // Added, not assigned, because notes overlap. The sum may go beyond -1..1 here;
            // normalize() sets the level once all notes are in.
            samples[i] += static_cast<float>(value);
        }
    }
    normalize(samples, spec.amplitude);
    fade(samples, sampleRate, 0.0f, 0.01f);
    return makeClip(std::move(name), sampleRate, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClipSynth::footstep(const Footstep& spec, std::string name,
                                                    int sampleRate) {
    requireFinite(spec.frequency, "frequency");
    std::vector<float> samples(framesFor(spec.seconds, sampleRate));
    // The draws come in a fixed order: base pitch, scuff amount, then one per sample. Adding or
    // moving a draw changes the sound of every existing seed.
    NoiseRandom random(spec.seed);
    // The seed varies the weight of the step and how much it scuffs.
    const double base = spec.frequency * (0.92 + 0.16 * random.unit());
    // A draw of 0 gives 0.35 and a draw of 1 gives 0.65, just as the base pitch above runs from
    // 0.92 to 1.08 times the given frequency.
    const double scuff = 0.35 + 0.3 * random.unit();
    const double scuffSmoothing = lowPassCoefficient(900.0f, sampleRate);
    double phase = 0.0;
    double smooth = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // The thump starts a little higher and sinks to its base pitch.
        const double frequency = base * (1.0 + 0.6 * std::exp(-t / 0.02));
        // The pitch changes from sample to sample, so the phase has to be summed; frequency * t
        // would bend the sweep. With a base of 80 Hz it starts at 128 Hz and is down to about 97.7
        // Hz after 0.02 seconds.
        phase += frequency / sampleRate;
        const double thump = std::sin(kTwoPi * phase) * pluck(t, 0.035);
        // A one-pole low-pass: `smooth` moves a fraction of the way towards each new random value,
        // which dulls the scuff. It carries over between samples, so this loop must run in order.
        smooth += scuffSmoothing * (random.signedUnit() - smooth);
        samples[i] = static_cast<float>(thump + scuff * smooth * pluck(t, 0.02) * 4.0);
    }
    normalize(samples, spec.amplitude);
    fade(samples, sampleRate, 0.0f, 0.01f);
    return makeClip(std::move(name), sampleRate, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClipSynth::music(const Music& spec, std::string name,
                                                 int sampleRate) {
    requireFinite(spec.tempo, "tempo");
    requireFinite(spec.root, "root");
    // Both values are divided by or scaled into pitches below, and a tempo of zero would make the
    // beat infinitely long.
    if (spec.tempo <= 0.0f || spec.root <= 0.0f)
        throw std::invalid_argument("audio synth: music needs a positive tempo and root");
    std::vector<float> samples(framesFor(spec.seconds, sampleRate));
    // At a tempo of 120 a beat lasts 0.5 seconds and a bar of four beats lasts 2.
    const double beat = 60.0 / spec.tempo;
    const double bar = beat * 4.0;
    // I V vi IV, one bar each, as semitones above the root.
    static constexpr int kChords[4][3] = {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}};
    static constexpr int kPentatonic[6] = {0, 2, 4, 7, 9, 12};
    // One note more than the length needs, so that rounding at the very end cannot index past the
    // melody. Ten seconds at tempo 120 give 20 + 1 = 21 notes.
    const auto beats = static_cast<std::size_t>(std::ceil(spec.seconds / beat)) + 1;
    std::vector<int> melody(beats);
    NoiseRandom random(spec.seed);
    // All notes are drawn before the work is split, because the generator's state advances with
    // each draw. The workers then only read the melody. The added 12 lifts it an octave above the
    // root.
    for (int& note : melody)
        note = kPentatonic[random.next() % 6] + 12;

    // Every sample depends on its own time only, so the bed is made in stretches side by side
    // on the workers (the same operations per sample as in one pass: the same samples).
    constexpr std::size_t kStretch = 16384;
    // Rounds up so that a partial stretch is still made: 40000 samples give 3 stretches, the last
    // one ending at 40000 instead of 49152.
    const std::size_t stretches = (samples.size() + kStretch - 1) / kStretch;
    // Each part writes only its own index range, so the shared buffer needs no lock. State carried
    // from one sample to the next, such as a filter or a summed phase, would break at the stretch
    // borders.
    WorkerPool::shared().runAll(stretches, [&](std::size_t part) {
        const std::size_t end = std::min(samples.size(), (part + 1) * kStretch);
        for (std::size_t i = part * kStretch; i < end; ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            // At tempo 120, t = 3.3 falls in beat 6 and bar 1, with inBeat = 0.3 and inBar = 1.3,
            // so the second chord sounds.
            const auto beatIndex = static_cast<std::size_t>(t / beat);
            const auto barIndex = static_cast<std::size_t>(t / bar);
            const int* chord = kChords[barIndex % 4];
            const double inBeat = t - static_cast<double>(beatIndex) * beat;
            const double inBar = t - static_cast<double>(barIndex) * bar;
            // Pads fade in and out over 20 ms at every chord change, so changes do not click.
            const double padGain = std::min({1.0, inBar / 0.02, (bar - inBar) / 0.02});
            // The three pad voices add at most 0.75 together. Their phase runs on the clip's own
            // time, not on time since the bar began.
            double value = 0.0;
            for (int k = 0; k < 3; ++k)
                value +=
                    0.25 * padGain * waveAt(Wave::Triangle, semitones(spec.root, chord[k]) * t);
            // The bass takes the chord's lowest note an octave down, since it starts from half the
            // root: with a root of 220 Hz the second chord gives about 164.8 Hz. Its envelope
            // restarts on every beat.
            value += 0.5 * std::sin(kTwoPi * semitones(spec.root / 2.0, chord[0]) * t) *
                     pluck(inBeat, beat);
            // Decays twice as fast as the bass, so each melody note is mostly gone before the next
            // one.
            value += 0.3 * std::sin(kTwoPi * semitones(spec.root, melody[beatIndex]) * t) *
                     pluck(inBeat, beat / 2.0);
            // A gentle saturation rounds off the peaks where bass and melody strike together, so
            // the music sits at an even loudness instead of poking out on every beat.
            samples[i] = static_cast<float>(std::tanh(1.5 * value));
        }
    });
    // Needs the whole buffer, so it must wait until every stretch has been written.
    normalize(samples, spec.amplitude);
    return makeClip(std::move(name), sampleRate, std::move(samples));
}

namespace {
// Counted for the checks that a clip described in content is not made again.
std::atomic<std::uint64_t> descriptionRunCount{0};
}  // namespace

std::shared_ptr<AudioClip> AudioClipSynth::fromDescription(const Json& description) {
    // Collected up front because three of the errors below list the known recipes.
    std::string known;
    for (const std::string& n : recipeNames())
        known += (known.empty() ? "" : ", ") + n;
    if (!description.is_object())
        throw FieldError("", "expected a clip description {\"synth\": recipe, ...}");
    const auto it = description.find("synth");
    if (it == description.end())
        throw FieldError("", "a clip description needs \"synth\": one of " + known);
    if (!it->is_string())
        throw FieldError("synth", "expected the name of a recipe: one of " + known);
    const std::string& recipe = it->get_ref<const std::string&>();
    const auto found = recipes().find(recipe);
    if (found == recipes().end())
        throw FieldError("synth", "unknown recipe \"" + recipe + "\" (known: " + known + ")");
    // Whatever the recipe throws leaves from here, before the description is stored or the run is
    // counted, so only clips actually made are counted.
    std::shared_ptr<AudioClip> clip = found->second(description);
    // Keeps the full description as text, so that the codec can write the field back as it was
    // read.
    clip->setDescription(description.dump());
    // Atomic because prefetch jobs and loaders may synthesise on several threads at once.
    ++descriptionRunCount;
    return clip;
}

std::uint64_t AudioClipSynth::descriptionRuns() {
    return descriptionRunCount.load();
}

std::vector<std::string> AudioClipSynth::recipeNames() {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : recipes())
        names.push_back(name);
    return names;
}

}  // namespace engine
