/*
 * Checks the main menu's first frames and its buttons: the music and quality it sets, the clicks
 * it plays, the scenes it opens and the web addresses it asks for. Tests that listen to sound open
 * Splash first, because the audio manager comes from there and lives on through later scenes.
 * Button methods are called directly on scene.menu, and the results are read from the audio
 * sources, the active scene and the recorded addresses in urls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FlowSceneFixture.h"
#include "engine/services/LogCapture.h"
#include "tests/game/performance/PerformanceSettingsTestAccess.h"

namespace flow_test {

// The game classes under test.
using namespace game;
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using MainMenuHandlerTest = FlowSceneFixture;

TEST_F(MainMenuHandlerTest, TheFirstFramesStartTheMenuMusicAndApplyTheProfilesQuality) {
    PerformanceData profile;
    profile.QualityIndex = 4;
    // The profile has to be in place before the first scene opens.
    PerformanceSettingsTestAccess::UseProfile(profile);
    open("Splash");
    ASSERT_GT(framesUntil("MainMenu"), 0);
    EXPECT_EQ(runtime().time().qualityLevel(), 4);
    EXPECT_TRUE(audio().MusicSource->isPlaying());
    EXPECT_EQ(audio().MusicSource->clip(), AudioClipSources::Instance->MMMusic);
    EXPECT_EQ(audio().MusicSource->volume, 1.0f);
}

TEST_F(MainMenuHandlerTest, BackFromTheLevelSelectionAndPlayAgainKeepTheMenuMusicGoing) {
    open("Splash");
    ASSERT_GT(framesUntil("MainMenu"), 0);
    runSeconds(1.0);
    const auto music = audio().MusicSource->clip();
    double position = audio().MusicSource->time();
    // The second round shows that coming back to the menu works repeatedly, not just after the
    // first start.
    for (int round = 0; round < 2; ++round) {
        scene.menu->PlayBtn();
        ASSERT_GT(framesUntil("LevelSelection"), 0);
        runSeconds(0.5);
        scene.selection->BackBtn();
        ASSERT_GT(framesUntil("MainMenu"), 0);
        // The two half-second waits make up the second checked below; the few frames spent
        // changing scenes fit in the 0.1 s tolerance.
        runSeconds(0.5);
        EXPECT_EQ(audio().MusicSource->clip(), music);
        EXPECT_TRUE(audio().MusicSource->isPlaying());
        // Never rewound: about one more second into the clip each round.
        EXPECT_NEAR(audio().MusicSource->time(), position + 1.0, 0.1);
        position = audio().MusicSource->time();
    }
}

TEST_F(MainMenuHandlerTest, BackFromGameplayTheMenuMusicReplacesTheGameplayMusicFromItsStart) {
    // The gameplay stand-in has no manager of its own: it comes from the splash, as in a run.
    open("Splash");
    // Kept as a plain pointer across two scene changes, which works because the manager outlives
    // the scene that made it.
    AudioManager* manager = AudioManager::Instance.get();
    ASSERT_NE(manager, nullptr);
    open("GamePlay");
    manager->PlayMusic(AudioClipSources::Instance->GPMusic, AudioClipSources::kGPMusicVolume, true);
    // Puts the gameplay clip well past the limit checked below, so a position carried over into
    // the menu clip would show.
    runSeconds(2.0);
    open("MainMenu");
    EXPECT_EQ(manager->MusicSource->clip(), AudioClipSources::Instance->MMMusic);
    EXPECT_LT(manager->MusicSource->time(), 0.05);
}

TEST_F(MainMenuHandlerTest, PlayOpensTheLevelSelectionWithAClick) {
    open("Splash");
    open("MainMenu");
    scene.menu->PlayBtn();
    EXPECT_EQ(audio().SFXSource->oneShotCount(), 1u);
    // The click requests the scene and the next frame shows it.
    EXPECT_EQ(framesUntil("LevelSelection"), 1);
}

TEST_F(MainMenuHandlerTest, SettingsClickAndExitAndTheLinksDoNot) {
    open("Splash");
    open("MainMenu");
    scene.menu->RateUsBtn();
    scene.menu->PrivacyPolicyBtn();
    scene.menu->MoreGamesBtn();
    // Checked before the settings calls, so the two clicks counted next belong to opening and
    // closing the panel.
    EXPECT_EQ(audio().SFXSource->oneShotCount(), 0u);
    scene.menu->OpenCloseSettings(true);
    scene.menu->OpenCloseSettings(false);
    EXPECT_EQ(audio().SFXSource->oneShotCount(), 2u);
    scene.menu->ExitGame();
    EXPECT_EQ(audio().SFXSource->oneShotCount(), 2u);
    EXPECT_TRUE(runtime().app().quitRequested());
}

TEST_F(MainMenuHandlerTest, TheLinksOpenTheStorePageThePrivacyPolicyAndMoreGames) {
    open("MainMenu");
    scene.menu->RateUsBtn();
    scene.menu->PrivacyPolicyBtn();
    scene.menu->MoreGamesBtn();
    // ElementsAre also checks the order and that nothing else was opened.
    EXPECT_THAT(urls->urls(),
                ElementsAre("https://store.test/store/apps/details?id=com.test.wash",
                            "https://privacy.test/policy", "https://games.test/more"));
}

TEST_F(MainMenuHandlerTest, TheBundleIdentifierIsEncodedAsAQueryValue) {
    // Left as they are, the ampersand would start another query parameter and the hash would start
    // a fragment, cutting the identifier short. Dots stay unencoded.
    EXPECT_EQ(MainMenuHandler::StoreAppAddress("https://store.test", "com.a b&c=d#e"),
              "https://store.test/store/apps/details?id=com.a%20b%26c%3Dd%23e");
    // Trailing slashes of the store address are dropped before the path is added, and underscore
    // and hyphen need no encoding.
    EXPECT_EQ(MainMenuHandler::StoreAppAddress("https://store.test//", "com.x_y-z"),
              "https://store.test/store/apps/details?id=com.x_y-z");
}

TEST_F(MainMenuHandlerTest, AddressesThatAreNotWebPagesAreNotOpened) {
    engine::LogCapture log;
    open("MainMenu");
    // The last two contain https and are still refused, one for its space and one for its leading
    // hyphen, so finding https somewhere in the text is not enough.
    for (const char* address : {"", "file:///etc/passwd", "javascript:alert(1)",
                                "https://games.test/a b", "-https://games.test"}) {
        AssignAdIds_RZ::instance->moreGames = address;
        scene.menu->MoreGamesBtn();
    }
    EXPECT_THAT(urls->urls(), IsEmpty());
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no more games address is set"));
}

}  // namespace
}  // namespace flow_test
