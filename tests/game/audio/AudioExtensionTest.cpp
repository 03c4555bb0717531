/*
 * Drives AudioExtension against one real engine::AudioSource that the fixture places in a fresh
 * runtime. A test plays a clip, runs frames so that the play position moves, then calls the
 * helpers again and reads the result straight off the source. The second test also flips
 * GameData's SoundOn, the state that XPlay and XPlayOneShot consult before they act.
 */
#include "game/audio/AudioExtension.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/services/LogCapture.h"
#include "game/persistence/GameData.h"
#include "tests/engine/core/TestRuntime.h"

namespace game::test {
namespace {

// 2000 samples at a rate of 1000 per second make a clip of two seconds, long enough to be still
// playing after ten frames.
std::shared_ptr<engine::AudioClip> clipOf(const char* name) {
    return std::make_shared<engine::AudioClip>(name, 1000, 1, std::vector<float>(2000, 0.5f));
}

class AudioExtensionTest : public ::testing::Test {
  protected:
    AudioExtensionTest() {
        source = runtime->scene().createObject("Speaker").addComponent<engine::AudioSource>();
        source->playOnAwake = false;
    }
    // Takes the runtime down while the clips still exist; by member order alone they would be
    // released first.
    ~AudioExtensionTest() override { runtime.reset(); }

    engine::LogCapture quiet;
    std::unique_ptr<engine::test::TestRuntime> runtime =
        std::make_unique<engine::test::TestRuntime>();
    engine::AudioSource* source = nullptr;
    std::shared_ptr<engine::AudioClip> spray = clipOf("Spray");
    std::shared_ptr<engine::AudioClip> surface = clipOf("Surface");
};

TEST_F(AudioExtensionTest, XPlayRestartsWithTheNewClipAndChains) {
    AudioExtension::XPlay(*source, spray, 0.4f);
    runtime->frames(10);
    ASSERT_GT(source->time(), 0.1);

    // The innermost call runs first: XPlay, then SetLoop, then SetPitch, which works only because
    // they hand the same source on.
    engine::AudioSource& same = AudioExtension::SetPitch(
        AudioExtension::SetLoop(AudioExtension::XPlay(*source, spray, 0.8f), true), 1.25f);
    EXPECT_EQ(&same, source);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0.0);  // the same clip starts over
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
    EXPECT_TRUE(source->loop);
    EXPECT_FLOAT_EQ(source->pitch, 1.25f);
    EXPECT_EQ(&AudioExtension::SetVolume(*source, 0.1f), source);
    EXPECT_FLOAT_EQ(source->volume, 0.1f);

    AudioExtension::XPlay(*source, surface, 0.5f);
    EXPECT_EQ(source->clip(), surface);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioExtensionTest, SoundOffLeavesTheSourceUntouched) {
    AudioExtension::XPlay(*source, spray, 0.4f);
    runtime->frames(10);
    // No frame runs after this reading, so the position can be compared exactly.
    const double at = source->time();
    GameData::Instance().SoundOn = false;

    AudioExtension::XPlay(*source, surface, 0.9f);
    AudioExtension::XPlayOneShot(*source, surface, 1.0f);
    EXPECT_EQ(source->clip(), spray);
    EXPECT_FLOAT_EQ(source->volume, 0.4f);
    EXPECT_DOUBLE_EQ(source->time(), at);
    EXPECT_EQ(source->oneShotCount(), 0u);

    // With the switch on the same call does count, which shows that the zero above came from the
    // switch.
    GameData::Instance().SoundOn = true;
    AudioExtension::XPlayOneShot(*source, surface, 1.0f);
    EXPECT_EQ(source->oneShotCount(), 1u);
    EXPECT_EQ(source->clip(), spray);
}

}  // namespace
}  // namespace game::test
