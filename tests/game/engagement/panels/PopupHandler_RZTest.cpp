/*
 * Checks when the rate-us prompt appears over repeated starts and what rating does to the stored
 * count, the opened link and later starts. One startPrompt() call is one start of the game: it
 * makes a new run on the same folder, so the count carries over from call to call. Tests therefore
 * call it repeatedly to reach the start they need, and handler and popup refer to the latest run.
 */
#include "game/engagement/panels/PopupHandler_RZ.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Preferences.h"
#include "game/ads/FailureGuard.h"
#include "tests/game/engagement/panels/PanelsFixture.h"
#include "tests/support/CaseName.h"

using namespace game;
using game::test::PanelsFixture;

namespace {

class PopupHandler_RZTest : public PanelsFixture {
  protected:
    // One start of the prompt's object in a fresh run; true if the prompt was shown.
    bool startPrompt(engine::RuntimeConfig config = {}) {
        startRun(std::move(config));
        makeKit();
        popup = panel("RateUsPopUp");
        engine::SceneObject& holder = rt().activeScene().createObject("Popups");
        handler = holder.addComponent<PopupHandler_RZ>();
        handler->rateUsPopUp = engine::refTo(popup);
        // By the end of this frame the component has counted the start and decided whether to show
        // the prompt, so the reference above must be set before it.
        frames(1);
        return popup->activeSelf();
    }

    engine::SceneObject* popup = nullptr;
    PopupHandler_RZ* handler = nullptr;
};

TEST_F(PopupHandler_RZTest, AFreshInstallShowsThePromptAtTheThirdSixthAndNinthStart) {
    std::vector<int> shownAt;
    for (int start = 1; start <= 10; ++start) {
        if (startPrompt())
            shownAt.push_back(start);
        if (start == 3) {
            // The stored count is 4 after the third start, one more than the starts made.
            EXPECT_EQ(rt().prefs().getInt("ratePopupCount"), 4);
        }
    }
    EXPECT_EQ(shownAt, (std::vector<int>{3, 6, 9}));
}

TEST_F(PopupHandler_RZTest, AfterRatingTheCountStopsAndThePromptNeverShowsAgain) {
    startPrompt();
    startPrompt();
    ASSERT_TRUE(startPrompt());
    handler->RateUs();
    EXPECT_EQ(rt().prefs().getInt("AppRate"), 1);
    EXPECT_TRUE(popup->activeSelf()) << "rating leaves the prompt on screen";
    // Starts 6 and 9, at which an unrated install shows the prompt, fall in this range; the count
    // stays at the 4 it had when the player rated.
    for (int start = 4; start <= 12; ++start) {
        EXPECT_FALSE(startPrompt()) << "start " << start;
        EXPECT_EQ(rt().prefs().getInt("ratePopupCount"), 4);
    }
}

struct RateCase {
    engine::PlatformKind platform;
    const char* name;
};

class PopupRateUsTest : public PopupHandler_RZTest,
                        public ::testing::WithParamInterface<RateCase> {};

// On every platform the store page of this app is opened: built from the store's address on
// Android and in the editor, the ad configuration's rates_us (built the same way) elsewhere.
TEST_P(PopupRateUsTest, RatingOpensTheStorePageOfTheApp) {
    engine::RuntimeConfig config;
    config.app.platform = GetParam().platform;
    config.app.storeAddress = "https://store.example";
    config.app.bundleIdentifier = "com.example.wash";
    // A first start does not show the prompt; RateUs() is called directly and opens the page all
    // the same.
    startPrompt(std::move(config));
    handler->RateUs();
    EXPECT_EQ(opened(), std::vector<std::string>{
                            "https://store.example/store/apps/details?id=com.example.wash"});
}

INSTANTIATE_TEST_SUITE_P(Platforms, PopupRateUsTest,
                         ::testing::Values(RateCase{engine::PlatformKind::Android, "Android"},
                                           RateCase{engine::PlatformKind::Editor, "Editor"},
                                           RateCase{engine::PlatformKind::LinuxPlayer, "Linux"}),
                         engine::test::NameFromField<&RateCase::name>{});

TEST_F(PopupHandler_RZTest, WithoutTheAdConfigurationRatingOffTheStorePlatformsIsReported) {
    startPrompt();
    kit->setActive(false);
    rt().destroy(*kit);
    // Lets the destruction take effect before RateUs() looks for the configuration.
    frames(1);
    handler->RateUs();
    EXPECT_TRUE(opened().empty());
    // A rating that could open no page is not recorded as done.
    EXPECT_EQ(rt().prefs().getInt("AppRate"), 0);
    ASSERT_FALSE(FailureGuard::Reports(rt()).empty());
    EXPECT_EQ(FailureGuard::Reports(rt()).back(),
              "PopupHandler_RZ : RateUs(): AssignAdIds_RZ.instance is missing");
}

}  // namespace
