#include "game/audio/AudioClipSources.h"

#include <gtest/gtest.h>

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

TEST_F(AudioClipSourcesTest, ContentDefinedClipsWin) {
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
    EXPECT_FALSE(AudioClipSources::Instance);  // only the manager registers at creation
    first.CreateInstance();
    second.CreateInstance();
    EXPECT_EQ(AudioClipSources::Instance.get(), &first);
}

}  // namespace
}  // namespace game::test
