/*
 * Checks the privacy panel: acceptance of the policy, the switch for personalised ads, and what of
 * both survives a restart. startPanel() makes a new run on the same folder and plays the panel's
 * first frame, in which a stored acceptance raises the event and hides the panel, and a stored
 * choice replaces the scene's switch value. The switch and the value the ad networks get are
 * checked separately, because they may differ: with no stored choice, or in an app for families,
 * the switch can be on while ads stay unpersonalised.
 */
#include "game/engagement/panels/PrivacyPanel_RZ.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/Preferences.h"
#include "game/ads/AdsInitilizer.h"
#include "game/ads/FailureGuard.h"
#include "tests/game/engagement/panels/PanelsFixture.h"
#include "tests/support/CaseName.h"

using namespace game;
using game::test::PanelsFixture;

namespace {

class PrivacyPanel_RZTest : public PanelsFixture {
  protected:
    // A run with the ad configuration and the privacy panel; the panel's first frame has run.
    // The switch starts as the scene says (`sceneYes`) unless a choice is stored.
    void startPanel(bool sceneYes = false, bool isForFamily = false) {
        startRun();
        makeKit(isForFamily);
        ppPanel = panel("PPPanel");
        adsButton = image("AdsButton");
        engine::SceneObject& holder = rt().activeScene().createObject("Privacy");
        privacy = holder.addComponent<PrivacyPanel_RZ>();
        privacy->yes = yes;
        privacy->no = no;
        privacy->AdsButton = engine::refTo(adsButton);
        privacy->PPPanel = engine::refTo(ppPanel);
        privacy->yesFlag = sceneYes;
        // Reset per run, so a test reads how often the event was raised in the latest start, not
        // in total.
        accepted = 0;
        // Added before the first frame, since a policy accepted in an earlier run raises the event
        // there.
        privacy->OnAcceptPolicy.addListener([this] { ++accepted; });
        frames(1);
    }

    // What is on the disk now, as the next start would read it.
    std::optional<int> storedOnDisk(const std::string& key) {
        // A second Preferences object reads the file itself, so a value held only in the run's
        // memory does not show up.
        engine::Preferences fromDisk(rt().app().persistentDataPath() / "prefs.json");
        // Keeps a missing key apart from a stored 0, which getInt() alone could not do.
        if (!fromDisk.hasKey(key))
            return std::nullopt;
        return fromDisk.getInt(key);
    }

    // Members of the fixture, so the same two textures serve all runs of a test and the sprite can
    // be compared by pointer.
    std::shared_ptr<engine::Texture> yes = picture();
    std::shared_ptr<engine::Texture> no = picture();
    engine::SceneObject* ppPanel = nullptr;
    engine::Image* adsButton = nullptr;
    PrivacyPanel_RZ* privacy = nullptr;
    int accepted = 0;
};

TEST_F(PrivacyPanel_RZTest, UntilAcceptedThePanelShowsAndNothingIsRaised) {
    startPanel();
    EXPECT_TRUE(ppPanel->activeSelf());
    EXPECT_EQ(accepted, 0);
    startPanel();
    EXPECT_TRUE(ppPanel->activeSelf());
    EXPECT_EQ(accepted, 0);
}

TEST_F(PrivacyPanel_RZTest, AcceptingRaisesTheEventStoresTheAcceptanceOnDiskAtOnceAndHides) {
    startPanel();
    privacy->AcceptOurPrivacyPolicy();
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(ppPanel->activeSelf());
    EXPECT_EQ(rt().prefs().getInt("PrivacyPolicy"), 1);
    // No frame has run since the acceptance, so the file was written by the acceptance itself.
    EXPECT_EQ(storedOnDisk("PrivacyPolicy"), 1) << "written before any autosave";
}

TEST_F(PrivacyPanel_RZTest, AcceptedEarlierEveryStartRaisesTheEventAndHidesThePanel) {
    startPanel();
    privacy->AcceptOurPrivacyPolicy();
    for (int start = 2; start <= 4; ++start) {
        ppPanel = nullptr;
        startPanel();
        EXPECT_EQ(accepted, 1) << "start " << start;
        EXPECT_FALSE(ppPanel->activeSelf()) << "start " << start;
    }
}

TEST_F(PrivacyPanel_RZTest, TheSwitchPressedTwiceFromOffEndsOffWithTheNoPicture) {
    startPanel(false);
    EXPECT_EQ(adsButton->sprite, no);
    EXPECT_FALSE(AdsInitilizer::PersonlizedAds());
    privacy->Ads();
    EXPECT_TRUE(privacy->yesFlag);
    EXPECT_EQ(adsButton->sprite, yes);
    EXPECT_TRUE(AdsInitilizer::PersonlizedAds());
    privacy->Ads();
    EXPECT_FALSE(privacy->yesFlag);
    EXPECT_EQ(adsButton->sprite, no);
    EXPECT_FALSE(AdsInitilizer::PersonlizedAds());
    // The default of -1 shows that the refusal is stored as a real 0 and is not just a missing
    // key.
    EXPECT_EQ(rt().prefs().getInt(AdsInitilizer::kPersonalisedKey, -1), 0);
}

// The next start shows the switch as the player left it, whatever the scene's value, and
// the networks get that choice, at the panel's first frame and at the bootstrap.
struct ChoiceCase {
    bool chosen;
    // The opposite of the choice in both cases, so that a matching switch can only come from the
    // stored value.
    bool sceneYes;
    const char* name;
};

class PrivacyChoiceTest : public PrivacyPanel_RZTest,
                          public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(PrivacyChoiceTest, TheStoredChoiceIsUsedAtTheNextStart) {
    const ChoiceCase c = GetParam();
    // Starts on the opposite side, so that one press of the switch makes and stores the choice:
    // for chosen = true it starts off and the press turns it on.
    startPanel(!c.chosen);
    privacy->Ads();
    ASSERT_EQ(privacy->yesFlag, c.chosen);
    privacy->AcceptOurPrivacyPolicy();

    startPanel(c.sceneYes);
    EXPECT_EQ(privacy->yesFlag, c.chosen);
    EXPECT_EQ(adsButton->sprite, c.chosen ? yes : no);
    EXPECT_EQ(AdsInitilizer::PersonlizedAds(), c.chosen);
    // The bootstrap sets the networks up after the panel and must arrive at the same choice.
    bootstrap->CallAdsNow();
    EXPECT_EQ(AdsInitilizer::PersonlizedAds(), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Choices, PrivacyChoiceTest,
                         ::testing::Values(ChoiceCase{true, false, "AllowedSceneOff"},
                                           ChoiceCase{false, true, "RefusedSceneOn"}),
                         engine::test::NameFromField<&ChoiceCase::name>{});

TEST_F(PrivacyPanel_RZTest, WithoutAStoredChoiceAdsAreNotPersonalisedWhateverTheSwitchShows) {
    startPanel(true);
    EXPECT_TRUE(privacy->yesFlag);
    EXPECT_EQ(adsButton->sprite, yes);
    EXPECT_FALSE(AdsInitilizer::PersonlizedAds());
    // Showing the scene's value must not store it; only a press of the switch counts as a choice.
    EXPECT_FALSE(rt().prefs().hasKey(AdsInitilizer::kPersonalisedKey));
}

TEST_F(PrivacyPanel_RZTest, AnAppForFamiliesIsNeverPersonalised) {
    startPanel(false, true);
    EXPECT_FALSE(AdsInitilizer::PersonlizedAds());
    privacy->Ads();
    EXPECT_TRUE(privacy->yesFlag);
    EXPECT_FALSE(AdsInitilizer::PersonlizedAds());
    privacy->AcceptOurPrivacyPolicy();
    // The choice stored in the first run comes back to the switch, yet the family setting still
    // keeps it from the networks.
    startPanel(false, true);
    EXPECT_TRUE(privacy->yesFlag) << "the switch shows the player's choice";
    EXPECT_FALSE(AdsInitilizer::PersonlizedAds());
    bootstrap->CallAdsNow();
    EXPECT_FALSE(AdsInitilizer::PersonlizedAds());
}

TEST_F(PrivacyPanel_RZTest, VisitWebsiteOpensThePrivacyPolicy) {
    startPanel();
    privacy->VisitWebsite();
    EXPECT_EQ(opened(), std::vector<std::string>{ids->privacypolicy});
}

TEST_F(PrivacyPanel_RZTest, AMissingPanelIsReportedAndTheEventIsStillRaisedFirst) {
    startPanel();
    privacy->AcceptOurPrivacyPolicy();
    // Built by hand instead of with startPanel(), to leave PPPanel unset; the acceptance stored by
    // the first run is what raises the event in the new one.
    startRun();
    makeKit();
    engine::SceneObject& holder = rt().activeScene().createObject("Privacy");
    privacy = holder.addComponent<PrivacyPanel_RZ>();
    int raised = 0;
    privacy->OnAcceptPolicy.addListener([&raised] { ++raised; });
    frames(1);
    EXPECT_EQ(raised, 1);
    ASSERT_FALSE(FailureGuard::Reports(rt()).empty());
    EXPECT_EQ(FailureGuard::Reports(rt()).front(),
              "function not set: PrivacyPanel_RZ.PPPanel is missing");
}

}  // namespace
