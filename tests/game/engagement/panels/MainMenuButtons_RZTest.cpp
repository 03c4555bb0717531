/*
 * Checks how the main menu's panels, back key, links and quit button behave, within a run and
 * across restarts. startMenu() begins a new run on the same folder, so a second call in a test
 * stands for a restart that keeps the stored preferences. Whether the back key opens or closes a
 * panel turns on ispanel, so tests bring that flag to a known state before they press the key.
 */
#include "game/engagement/panels/MainMenuButtons_RZ.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/KeyCode.h"
#include "engine/services/Preferences.h"
#include "game/ads/FailureGuard.h"
#include "tests/game/engagement/panels/PanelsFixture.h"

using namespace game;
using game::test::PanelsFixture;

namespace {

class MainMenuButtons_RZTest : public PanelsFixture {
  protected:
    void startMenu() {
        startRun();
        makeKit();
        exitPanel = panel("ExistPanel");
        rateUs = panel("RateUs");
        gdpr = panel("GDPRPanel");
        engine::SceneObject& holder = rt().activeScene().createObject("MainMenu");
        buttons = holder.addComponent<MainMenuButtons_RZ>();
        buttons->ExistPanel = engine::refTo(exitPanel);
        buttons->RateUs = engine::refTo(rateUs);
        buttons->GDPRPanel = engine::refTo(gdpr);
        frames(1);
    }

    // The back key pressed in one frame and released in the next.
    void backKey() {
        runtime->input().press(engine::KeyCode::Escape);
        frames(1);
        runtime->input().release(engine::KeyCode::Escape);
        frames(1);
    }

    // These point into the current run's scene and go stale when startRun() drops the runtime;
    // startMenu() sets them anew.
    engine::SceneObject* exitPanel = nullptr;
    engine::SceneObject* rateUs = nullptr;
    engine::SceneObject* gdpr = nullptr;
    MainMenuButtons_RZ* buttons = nullptr;
};

TEST_F(MainMenuButtons_RZTest, TheConsentPanelShowsUntilItIsClosedOnce) {
    startMenu();
    EXPECT_TRUE(gdpr->activeSelf());
    EXPECT_TRUE(buttons->ispanel);
    startMenu();
    EXPECT_TRUE(gdpr->activeSelf()) << "not closed yet";
    buttons->CloseGDPRPanel();
    EXPECT_FALSE(gdpr->activeSelf());
    EXPECT_EQ(rt().prefs().getInt("privacy"), 1);
    // startRun() saves the preferences before it drops the old run, so the stored 1 reaches this
    // third start.
    startMenu();
    EXPECT_FALSE(gdpr->activeSelf());
    EXPECT_FALSE(buttons->ispanel);
}

TEST_F(MainMenuButtons_RZTest,
       AfterClosingTheConsentPanelTheFirstBackKeyOnlyClosesTheSecondShowsRateUs) {
    startMenu();
    buttons->CloseGDPRPanel();
    // Closing the consent panel left ispanel set, so this press is spent on clearing it and the
    // next one opens a panel.
    backKey();
    EXPECT_FALSE(buttons->ispanel);
    EXPECT_FALSE(rateUs->activeSelf());
    EXPECT_FALSE(exitPanel->activeSelf());
    backKey();
    EXPECT_TRUE(buttons->ispanel);
    EXPECT_TRUE(rateUs->activeSelf());
    EXPECT_FALSE(exitPanel->activeSelf());
    backKey();
    EXPECT_FALSE(buttons->ispanel);
    EXPECT_FALSE(rateUs->activeSelf());
}

TEST_F(MainMenuButtons_RZTest, TheBackKeyActsWhenItIsReleasedNotWhenPressed) {
    startMenu();
    buttons->CloseGDPRPanel();
    // Clears ispanel, so that a single back key is enough to open the rate-us panel.
    buttons->ClosePanel();
    runtime->input().press(engine::KeyCode::Escape);
    frames(3);
    EXPECT_FALSE(rateUs->activeSelf());
    runtime->input().release(engine::KeyCode::Escape);
    frames(1);
    EXPECT_TRUE(rateUs->activeSelf());
}

TEST_F(MainMenuButtons_RZTest, AStoredRateUsSelectsTheExitPanel) {
    startMenu();
    buttons->CloseGDPRPanel();
    rt().prefs().setInt("rateus", 1);
    // With the consent stored, this start leaves ispanel false, so one back key opens a panel.
    startMenu();
    backKey();
    EXPECT_TRUE(exitPanel->activeSelf());
    EXPECT_FALSE(rateUs->activeSelf());
    buttons->ClosePanel();
    EXPECT_FALSE(exitPanel->activeSelf());
    EXPECT_FALSE(buttons->ispanel);
}

TEST_F(MainMenuButtons_RZTest, TheLinkButtonsOpenTheAdConfigurationsLinksAndExitQuits) {
    startMenu();
    buttons->RateUsLink();
    buttons->PrivacyPolicyLink();
    buttons->MoreGames();
    EXPECT_EQ(opened(),
              (std::vector<std::string>{ids->rates_us, ids->privacypolicy, ids->moreGames}));
    // Pins the address itself; the comparison above would hold for whatever text ids carried.
    EXPECT_EQ(ids->rates_us, "https://play.google.com/store/apps/details?id=com.korvane.wash");
    EXPECT_FALSE(rt().app().quitRequested());
    buttons->ExitApplication();
    EXPECT_TRUE(rt().app().quitRequested());
}

TEST_F(MainMenuButtons_RZTest, WithoutTheAdConfigurationALinkIsReportedNotOpened) {
    // makeKit() is left out on purpose: without it no ad configuration exists for the link to come
    // from.
    startRun();
    engine::SceneObject& holder = rt().activeScene().createObject("MainMenu");
    buttons = holder.addComponent<MainMenuButtons_RZ>();
    buttons->MoreGames();
    EXPECT_TRUE(opened().empty());
    // ASSERT rather than EXPECT, because back() on an empty list is undefined.
    ASSERT_FALSE(FailureGuard::Reports(rt()).empty());
    EXPECT_EQ(FailureGuard::Reports(rt()).back(),
              "function not set: AssignAdIds_RZ.instance is missing");
}

}  // namespace
