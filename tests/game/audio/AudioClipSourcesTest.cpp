/*
 * Checks the registry of the game's audio clips. Each registry fills its fields by name from the
 * clip library when it is created, so registries share clip instances and a clip defined
 * beforehand replaces the usual one. The reward sounds are also judged by their samples, for
 * length and rising pitch. Registration as the shared Instance is a separate call, and the first
 * caller keeps it.
 */
#include "game/audio/AudioClipSources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/reflect/Json.h"
#include "tests/engine/core/TestRuntime.h"

namespace game::test {
namespace {

class AudioClipSourcesTest : public ::testing::Test {
  protected:
    ~AudioClipSourcesTest() override { runtime.reset(); }
    AudioClipSources& add(const std::string& name) {
        return *runtime->scene().createObject(name).addComponent<AudioClipSources>();
    }
    std::unique_ptr<engine::test::TestRuntime> runtime =
        std::make_unique<engine::test::TestRuntime>();
};

TEST_F(AudioClipSourcesTest, EveryClipStartsAsTheLibraryClipOfItsName) {
    AudioClipSources& clips = add("Audio");
    // Each name is both the field's name and its key in the library, so a field filled from the
    // wrong clip fails under its own name.
    const std::pair<const char*, std::shared_ptr<engine::AudioClip>*> fields[] = {
        {"MMMusic", &clips.MMMusic},
        {"GPMusic", &clips.GPMusic},
        {"UIClick", &clips.UIClick},
        {"LevelComplete", &clips.LevelComplete},
        {"ObjectiveComplete", &clips.ObjectiveComplete},
    };
    for (const auto& [name, field] : fields) {
        ASSERT_NE(*field, nullptr) << name;
        EXPECT_GT((*field)->length(), 0.0) << name;
        EXPECT_EQ(*field, engine::AudioClipLibrary::named(name)) << name;
    }
    // Every registry shares the same instances, so "is this clip playing" compares pointers.
    AudioClipSources& other = add("Other");
    EXPECT_EQ(other.GPMusic, clips.GPMusic);
    EXPECT_NE(clips.GPMusic, clips.MMMusic);
    EXPECT_EQ(AudioClipSources::sharedClip("NoSuchClip"), nullptr);
}

// How fast a stretch of samples moves against how loud it is: higher notes move faster.
double pitchOf(const engine::AudioClip& clip, std::size_t first, std::size_t last) {
    double moved = 0.0;
    double energy = 0.0;
    for (std::size_t i = first + 1; i < last; ++i) {
        moved += std::abs(clip.sample(i) - clip.sample(i - 1));
        energy += std::abs(clip.sample(i));
    }
    return energy > 0.0 ? moved / energy : 0.0;
}

// The rewards climb, each stretch of the notes higher than the one before, and ring on: the
// level's jingle for over a second, an object's for half of one.
TEST_F(AudioClipSourcesTest, TheRewardSoundsClimbAndRingOn) {
    struct Case {
        const char* name;
        double seconds;
    };
    for (const Case c : {Case{"LevelComplete", 1.0}, Case{"ObjectiveComplete", 0.45}}) {
        SCOPED_TRACE(c.name);
        const auto clip = AudioClipSources::sharedClip(c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->length(), c.seconds);
        // The upper bound is twice the lower one: LevelComplete must last from 1.0 to under 2.0
        // seconds, ObjectiveComplete from 0.45 to under 0.9.
        EXPECT_LT(clip->length(), 2.0 * c.seconds);
        // The clip is cut into fifths and only the first three are compared, which leaves the
        // ringing end out. Starting from 0.0 also makes a silent first stretch fail.
        const std::size_t stretch = clip->frameCount() / 5;
        double last = 0.0;
        for (std::size_t part = 0; part < 3; ++part) {
            const double pitch = pitchOf(*clip, part * stretch, (part + 1) * stretch);
            EXPECT_GT(pitch, last) << "stretch " << part;
            last = pitch;
        }
    }
}

TEST_F(AudioClipSourcesTest, ContentDefinedClipsWin) {
    // The library outlives the test, so the former clip is remembered and put back at the end, or
    // the name removed if there was none. The new clip is defined before the registry is created,
    // because that is when the fields are filled.
    const auto previous = engine::AudioClipLibrary::named("UIClick");
    const auto authored = engine::AudioClipLibrary::define(
        "UIClick", engine::Json{{"synth", "click"}, {"seconds", 0.08}});
    AudioClipSources& clips = add("Audio");
    EXPECT_EQ(clips.UIClick, authored);
    if (previous)
        engine::AudioClipLibrary::add("UIClick", previous);
    else
        engine::AudioClipLibrary::remove("UIClick");
}

TEST_F(AudioClipSourcesTest, TheFirstRegistryStaysRegistered) {
    AudioClipSources& first = add("First");
    AudioClipSources& second = add("Second");
    // Creating both registries leaves Instance empty. The second CreateInstance finds it taken and
    // must not replace the first.
    EXPECT_FALSE(AudioClipSources::Instance);  // only the manager registers at creation
    first.CreateInstance();
    second.CreateInstance();
    EXPECT_EQ(AudioClipSources::Instance.get(), &first);
}

}  // namespace
}  // namespace game::test
