// Clips described in scene files are synthesised once per process and made side by side on the
// worker pool before a scene is built: each field must still get exactly the clip its recipe
// makes on its own, a clip of its own, for every description, however many ask at once.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioClipSynth.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/reflect/Json.h"
#include "tests/support/CaseName.h"

namespace engine::test {
namespace {

// One recipe to test: the label names the case in the test output, and the description is the JSON
// a scene's clip field would hold.
struct ClipCase {
    std::string label;
    Json description;
};

void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.label;
}

// Seeds and lengths no other test uses, so each case starts with nothing kept.
std::vector<ClipCase> cases() {
    // Between them the descriptions hold strings, whole numbers, fractions and an array, so the
    // test that changes one field at a time meets each kind of value it has a branch for. The last
    // entry also gives the clip a name of its own.
    return {
        {"splash",
         {{"synth", "splash"},
          {"seconds", 0.4},
          {"seed", 7101},
          {"amplitude", 0.5},
          {"ring", 0.3}}},
        {"spray", {{"synth", "spray"}, {"seconds", 0.35}, {"seed", 7102}, {"throb", 0.4}}},
        {"footstep", {{"synth", "footstep"}, {"seed", 7103}, {"frequency", 95.0}}},
        {"music", {{"synth", "music"}, {"seconds", 0.6}, {"seed", 7104}, {"tempo", 120.0}}},
        {"jingle",
         {{"synth", "jingle"}, {"notes", {440.0, 550.0}}, {"noteSeconds", 0.05}, {"tail", 0.11}}},
        {"noise", {{"synth", "noise"}, {"seconds", 0.21}, {"seed", 7105}, {"highCut", 3000.0}}},
        {"tone", {{"synth", "tone"}, {"frequency", 333.0}, {"seconds", 0.13}, {"wave", "square"}}},
        {"named", {{"synth", "click"}, {"seconds", 0.031}, {"name", "Blip"}}},
    };
}

// Builds a scene-like document with one AudioSource object per description and then the whole list
// again, so each description occurs twice and a prefetch has a duplicate to notice.
Json documentOf(const std::vector<Json>& descriptions) {
    Json objects = Json::array();
    for (int copy = 0; copy < 2; ++copy) {
        for (const Json& d : descriptions)
            objects.push_back(
                {{"components", {{{"class", "AudioSource"}, {"clip", d}, {"volume", 0.5}}}}});
    }
    return Json{{"objects", objects}};
}

// Compares everything a clip exposes, not just its sound. The samples go through a plain == inside
// EXPECT_TRUE so that a mismatch prints one line instead of two long vectors.
void expectSameClip(const AudioClip& cached, const AudioClip& fresh, const std::string& what) {
    EXPECT_EQ(cached.name(), fresh.name()) << what;
    EXPECT_EQ(cached.sampleRate(), fresh.sampleRate()) << what;
    EXPECT_EQ(cached.channels(), fresh.channels()) << what;
    EXPECT_EQ(cached.description(), fresh.description()) << what;
    EXPECT_TRUE(cached.samples() == fresh.samples()) << what << ": the samples differ";
}

class AudioClipCacheTest : public ::testing::TestWithParam<ClipCase> {
  protected:
    // The constructor runs for each test, so the same components are registered repeatedly in the
    // one global registry, which the tests then call prefetch on.
    AudioClipCacheTest() { registerAudioComponents(ComponentRegistry::global()); }
};

TEST_P(AudioClipCacheTest, APrefetchedDescriptionGivesWhatItsRecipeMakesSynthesisedOnce) {
    const ClipCase& c = GetParam();
    const std::shared_ptr<AudioClip> fresh = AudioClipSynth::fromDescription(c.description);
    // Read after the direct synthesis above, so that run cannot show up in the differences below.
    const std::uint64_t before = AudioClipSynth::descriptionRuns();
    ComponentRegistry::global().prefetch(documentOf({c.description}));
    EXPECT_EQ(AudioClipSynth::descriptionRuns() - before, 1u) << "the document names it twice";

    // Both requests come after the prefetch and must be served from what it made: the run count
    // stays one above its starting value.
    const std::shared_ptr<AudioClip> a = AudioClipCache::fromDescription(c.description);
    const std::shared_ptr<AudioClip> b = AudioClipCache::fromDescription(c.description);
    EXPECT_EQ(AudioClipSynth::descriptionRuns() - before, 1u) << "asked for again: no new run";
    expectSameClip(*a, *fresh, c.description.dump());
    expectSameClip(*b, *fresh, c.description.dump());
    // Two fields never hold the same clip, as when each synthesised its own.
    EXPECT_NE(a.get(), b.get());
}

// Makes one variant per changed field, prefetches them together and checks that each gets its own
// recipe's clip and not the one already kept for the original.
TEST_P(AudioClipCacheTest, DescriptionsThatDifferInAnyFieldAreKeptApart) {
    const ClipCase& c = GetParam();
    const std::shared_ptr<AudioClip> base = AudioClipCache::fromDescription(c.description);
    std::vector<Json> variants;
    // For the splash case this gives seconds 0.32, seed 7102, amplitude 0.4 and ring 0.24, each in
    // a variant of its own. The recipe name is skipped, because another recipe might not accept
    // the remaining fields.
    for (const auto& [field, value] : c.description.items()) {
        if (field == "synth")
            continue;
        // Starts again from the original each time, so a variant differs from it in exactly one
        // field.
        Json v = c.description;
        // Only the first element changes, 440 to 660 for the jingle, so a difference inside an
        // array has to count too.
        if (value.is_array())
            v[field][0] = value[0].get<double>() * 1.5;
        else if (value.is_string())
            v[field] = field == "wave" ? "saw" : value.get<std::string>() + "2";
        else if (value.is_number_integer())
            v[field] = value.get<int>() + 1;
        else
            v[field] = value.get<double>() * 0.8;
        variants.push_back(v);
    }
    // None of the cases sets a sample rate, so this variant differs by an added field instead of a
    // changed one.
    Json withRate = c.description;
    withRate["sampleRate"] = 22050;
    variants.push_back(withRate);

    ComponentRegistry::global().prefetch(documentOf(variants));
    for (const Json& v : variants) {
        const std::shared_ptr<AudioClip> fresh = AudioClipSynth::fromDescription(v);
        const std::shared_ptr<AudioClip> made = AudioClipCache::fromDescription(v);
        // Had the cache taken the variant for the original, these would see the original.
        expectSameClip(*made, *fresh, v.dump());
        const auto sameAsBase = [&base](const AudioClip& clip) {
            return clip.samples() == base->samples() && clip.name() == base->name() &&
                   clip.sampleRate() == base->sampleRate();
        };
        // A changed field may leave the sound, name and rate as they were, and then being equal to
        // the original is no error. The check applies only where the directly made clip really
        // differs.
        if (!sameAsBase(*fresh)) {
            EXPECT_FALSE(sameAsBase(*made))
                << v.dump() << " was given the clip of " << c.description.dump();
        }
    }
    // The original must still come back unchanged after all its near copies went through the
    // cache.
    expectSameClip(*AudioClipCache::fromDescription(c.description),
                   *AudioClipSynth::fromDescription(c.description), c.description.dump());
}

INSTANTIATE_TEST_SUITE_P(Recipes, AudioClipCacheTest, ::testing::ValuesIn(cases()),
                         NameFromField<&ClipCase::label>{});

TEST(AudioClipCache, TwoLoadsAskingAtOnceShareOneSynthesisPerDescription) {
    registerAudioComponents(ComponentRegistry::global());
    std::vector<Json> descriptions;
    // Ten different descriptions: even indices are footsteps, odd ones splashes, with seeds 7200
    // to 7209.
    for (int i = 0; i < 10; ++i)
        descriptions.push_back(
            Json{{"synth", i % 2 ? "splash" : "footstep"}, {"seed", 7200 + i}, {"seconds", 0.2}});
    const Json document = documentOf(descriptions);
    const std::uint64_t before = AudioClipSynth::descriptionRuns();
    // Sized before the threads start, so each one appends only to its own inner vector and the
    // outer one never moves; no lock is needed.
    std::vector<std::vector<std::shared_ptr<AudioClip>>> got(4);
    {
        // A jthread joins when it is destroyed, so the end of this block waits for all four loads.
        // Reading the results or the run count before that would race with them.
        std::vector<std::jthread> loads;
        for (std::size_t t = 0; t < got.size(); ++t) {
            loads.emplace_back([&, t] {
                // Loads 0 and 2 prefetch first, while 1 and 3 go straight to the cache, so both
                // ways in compete for the same descriptions.
                if (t % 2 == 0)
                    ComponentRegistry::global().prefetch(document);
                for (const Json& d : descriptions)
                    got[t].push_back(AudioClipCache::fromDescription(d));
            });
        }
    }
    // Four loads asked for ten descriptions each, yet only ten runs may be counted. This is
    // checked before the loop below synthesises its own clips for comparison.
    EXPECT_EQ(AudioClipSynth::descriptionRuns() - before, descriptions.size());
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        const std::shared_ptr<AudioClip> fresh = AudioClipSynth::fromDescription(descriptions[i]);
        for (const auto& load : got)
            expectSameClip(*load[i], *fresh, descriptions[i].dump());
    }
}

TEST(AudioClipCache, ABadDescriptionIsNotKeptAndStillFailsWhereItIsUsed) {
    registerAudioComponents(ComponentRegistry::global());
    const Json bad{{"synth", "splash"}, {"seconds", -1.0}, {"seed", 7300}};
    // The prefetch has to get past the negative length without throwing; the error belongs to the
    // place that asks for the clip.
    ComponentRegistry::global().prefetch(documentOf({bad}));
    EXPECT_THROW(AudioClipCache::fromDescription(bad), std::exception);
    // Asked a second time because the first failure must not leave anything behind that a later
    // request would take for a clip.
    EXPECT_THROW(AudioClipCache::fromDescription(bad), std::exception);
}

}  // namespace
}  // namespace engine::test
