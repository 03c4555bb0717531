/*
 * Runs the ad bootstrap on simulated frames and checks when it starts the two networks, which
 * consent and family flags they receive, and how the remote switch or a missing adapter changes
 * the outcome. A typical test prepares the stored or remote values, builds the kit with makeKit(),
 * calls CallAdsNow() and then advances time with runSeconds(). The order matters: starting a run
 * discards the previous runtime together with its kit and networks, so the network state and the
 * kit have to be set up after it.
 */
#include "game/ads/AdsInitilizer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/services/LogCapture.h"
#include "game/ads/FailureGuard.h"
#include "tests/game/ads/AdsKitFixture.h"
#include "tests/support/CaseName.h"

using namespace game;
using game::test::AdsKitFixture;

namespace {

class AdsInitilizerTest : public AdsKitFixture {
  protected:
    // Gives each test body a large-memory run to begin with. A test that calls startRun() again
    // gets a new runtime on the same folder, so saved preferences carry over.
    void SetUp() override { startRun(); }

    // Started: the network has been told to initialise (the simulated ones finish at once).
    bool fallbackStarted() { return fallback().isInitialized(); }
    bool mediationStarted() { return mediation().isInitialized(); }

    // Counts whole-line matches only, so a trailing space matters: "remote value 1 " is a
    // different line from "remote value 1".
    int linesSaying(const engine::LogCapture& log, const std::string& text) {
        int count = 0;
        for (const engine::LogEntry& line : log.lines())
            count += line.text == text ? 1 : 0;
        return count;
    }
};

TEST_F(AdsInitilizerTest, TheNetworksStartOneSecondOfRealTimeAfterTheCall) {
    makeKit();
    bootstrap->CallAdsNow();
    // With game time frozen, only a wait measured in real time can still end.
    rt().time().setTimeScale(0.0);
    // At 60 frames a second this is 57 frames; the 0.1 s below adds 6, so the two checks sit at
    // frames 57 and 63, on either side of the one-second mark at 60.
    runSeconds(0.95);
    EXPECT_FALSE(fallbackStarted());
    EXPECT_FALSE(mediationStarted());
    runSeconds(0.1);
    EXPECT_TRUE(fallbackStarted());
    EXPECT_TRUE(mediationStarted());
}

TEST_F(AdsInitilizerTest, OfflineTheStartIsRetriedEveryThirtyOneSeconds) {
    setOnline(false);
    makeKit();
    bootstrap->CallAdsNow();
    runSeconds(40.0);  // passes at 1 s and 32 s found no network
    setOnline(true);
    // The device is back online from 40 s, yet nothing may start before the next pass. This step
    // ends at frame 3774 (62.9 s), and the 18 frames after it reach 63.2 s, just past the pass at
    // 63 s.
    runSeconds(62.9 - 40.0);
    EXPECT_FALSE(fallbackStarted());
    runSeconds(0.3);  // the pass at 63 s
    EXPECT_TRUE(fallbackStarted());
}

// The device's memory picks the profile; only profiles with ShowMaxAds start the mediation
// network, and the fallback network always starts.
struct ProfileCase {
    int memoryMB;
    bool mediation;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ProfileCase. The text, such as Memory1024, keeps to letters and digits, as a test name requires.
void PrintTo(const ProfileCase& c, std::ostream* out) {
    *out << "Memory" << c.memoryMB;
}

class AdsInitilizerProfileTest : public AdsInitilizerTest,
                                 public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(AdsInitilizerProfileTest, StartsTheFallbackAlwaysAndTheMediationOnlyWithShowMaxAds) {
    // SetUp() has already started a large-memory run. The memory size goes into the runtime's
    // configuration, so another size needs a new run, made before the kit.
    startRun(GetParam().memoryMB);
    makeKit();
    bootstrap->CallAdsNow();
    runSeconds(1.5);
    EXPECT_TRUE(fallbackStarted());
    EXPECT_EQ(mediationStarted(), GetParam().mediation);
}

// The cases bracket the change of profile: 2048 MB is still without mediation and 3072 MB has it.
// The exact limit between them is not pinned.
INSTANTIATE_TEST_SUITE_P(Profiles, AdsInitilizerProfileTest,
                         ::testing::Values(ProfileCase{1024, false}, ProfileCase{2048, false},
                                           ProfileCase{3072, true}, ProfileCase{8192, true}),
                         engine::test::NameFromPrint{});

// The remote switch "maxexclude": whether rewarded videos try the mediation network first,
// and the debug line.
struct SwitchCase {
    std::string maxexclude;
    // The expected RemoteValueAds() after the check: "1" turns it off, while "0" and the unlisted
    // value "2" leave it on.
    bool remoteValueAds;
    std::string line;  // "" : none
};
void PrintTo(const SwitchCase& c, std::ostream* out) {
    *out << "maxexclude" << c.maxexclude;
}

class RemoteSwitchTest : public AdsInitilizerTest,
                         public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(RemoteSwitchTest, TheRemoteAdCheckReadsMaxexcludeOnceTheConfigurationIsReady) {
    const SwitchCase& c = GetParam();
    // Starts from the opposite of the expected value, so the test cannot pass on a value left over
    // from an earlier test; something in this run has to set it.
    AdsInitilizer::SetRemoteValueAds(!c.remoteValueAds);
    writeRemoteValues({{"config", {{"maxexclude", c.maxexclude}}}});
    platform::Analytics::of(rt()).design().initialize("test-game", "test-secret");
    engine::LogCapture log;
    makeKit();
    bootstrap->CallAdsNow();
    runSeconds(3.0);
    EXPECT_EQ(AdsInitilizer::RemoteValueAds(), c.remoteValueAds);
    EXPECT_FALSE(bootstrap->RemoteAdCheckRunning());
    // Both texts are looked for in each case: the expected one has to appear exactly once and the
    // other not at all. The case without a line expects zero for both.
    for (const char* text : {"remote value 0", "remote value 1 "})
        EXPECT_EQ(linesSaying(log, text), text == c.line ? 1 : 0) << text;
}

INSTANTIATE_TEST_SUITE_P(Values, RemoteSwitchTest,
                         ::testing::Values(SwitchCase{"0", true, "remote value 0"},
                                           SwitchCase{"1", false, "remote value 1 "},
                                           SwitchCase{"2", true, ""}),
                         engine::test::NameFromPrint{});

TEST_F(AdsInitilizerTest, UntilTheConfigurationIsReadyTheCheckPollsEveryTwoSeconds) {
    platform::Analytics::of(rt()).design().initialize("test-game", "test-secret");
    makeKit();
    bootstrap->CallAdsNow();
    runSeconds(10.0);
    EXPECT_TRUE(AdsInitilizer::RemoteValueAds());
    EXPECT_TRUE(bootstrap->RemoteAdCheckRunning());
    writeRemoteValues({{"config", {{"maxexclude", "1"}}}});
    // Longer than one two-second interval, so at least one poll falls after the file was written,
    // wherever in its cycle the check was.
    runSeconds(2.5);
    EXPECT_FALSE(AdsInitilizer::RemoteValueAds());
    EXPECT_FALSE(bootstrap->RemoteAdCheckRunning());
}

TEST_F(AdsInitilizerTest, OfflinePassesShareOneRemoteAdCheck) {
    writeRemoteValues({{"config", {{"maxexclude", "0"}}}});
    platform::Analytics::of(rt()).design().initialize("test-game", "test-secret");
    setOnline(false);
    engine::LogCapture log;
    makeKit();
    bootstrap->CallAdsNow();
    runSeconds(100.0);  // three offline passes
    EXPECT_TRUE(bootstrap->RemoteAdCheckRunning());
    setOnline(true);
    // Longer than two 31-second retry intervals, so a start pass is sure to fall inside it.
    runSeconds(70.0);  // the check and the start sequence both find the device online
    // A separate check for each offline pass would log its own line once the device is online, so
    // a count of one shows that the passes share a single check.
    EXPECT_EQ(linesSaying(log, "remote value 0"), 1);
    EXPECT_TRUE(fallbackStarted());
}

// The personalised-ads flag the networks receive: the player's stored choice, never for
// families, and not while the player has not chosen.
struct ChoiceCase {
    const char* name;
    bool isForFamily;
    int stored;  // -1: nothing stored
    bool personalised;
};
void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.name;
}

class PersonalisedChoiceTest : public AdsInitilizerTest,
                               public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(PersonalisedChoiceTest, TheBootstrapAppliesTheStoredChoice) {
    const ChoiceCase& c = GetParam();
    // An absent key is a different case from a stored 0: NotChosen covers the default and Refused
    // an explicit no, although both end in false.
    if (c.stored >= 0)
        rt().prefs().setInt(AdsInitilizer::kPersonalisedKey, c.stored);
    makeKit(c.isForFamily);
    bootstrap->CallAdsNow();
    // Read before any frame has run, so the choice must already be applied when CallAdsNow()
    // returns, ahead of the one-second wait for the networks.
    EXPECT_EQ(AdsInitilizer::PersonlizedAds(), c.personalised);
    runSeconds(1.5);
    EXPECT_EQ(mediation().hasUserConsent(), c.personalised);
    EXPECT_EQ(mediation().isAgeRestrictedUser(), c.isForFamily);
    // The fallback network's first request carries the family setting as its under-age tag.
    EXPECT_EQ(fallback().requestConfiguration().tagForUnderAgeOfConsent,
              std::optional<bool>(c.isForFamily));
}

// AllowedForFamilies is the case where the two inputs disagree: the stored 1 loses to the family
// setting, so consent is false and the age restriction is on.
INSTANTIATE_TEST_SUITE_P(Choices, PersonalisedChoiceTest,
                         ::testing::Values(ChoiceCase{"NotChosen", false, -1, false},
                                           ChoiceCase{"Allowed", false, 1, true},
                                           ChoiceCase{"Refused", false, 0, false},
                                           ChoiceCase{"AllowedForFamilies", true, 1, false}),
                         engine::test::NameFromPrint{});

TEST_F(AdsInitilizerTest, TheSwitchChoiceIsStoredForLaterStarts) {
    makeKit();
    AdsInitilizer::SetPersonlizedAds(true);
    EXPECT_TRUE(AdsInitilizer::PersonlizedAds());
    // Saves the preferences before dropping the old runtime, then opens a new one on the same
    // folder, which is how the choice reaches the second kit.
    startRun();
    makeKit();
    bootstrap->CallAdsNow();
    EXPECT_TRUE(AdsInitilizer::PersonlizedAds());
}

// The start goes to the adapters' registered instances; a missing one is reported, and the
// remote ad check still starts.
struct MissingAdapterCase {
    const char* name;
    // False removes the mediation adapter instead, so each case lacks exactly one of the two.
    bool removeFallback;
    const char* report;
    // Whether the mediation network is expected to start. It is false in both cases: a missing
    // fallback adapter keeps the mediation from starting as well, whereas the fallback does start
    // without the mediation adapter.
    bool mediation;
};
void PrintTo(const MissingAdapterCase& c, std::ostream* out) {
    *out << c.name;
}

class MissingAdapterTest : public AdsInitilizerTest,
                           public ::testing::WithParamInterface<MissingAdapterCase> {};

TEST_P(MissingAdapterTest, AMissingAdapterIsReportedAndNeverUsed) {
    const MissingAdapterCase& c = GetParam();
    platform::Analytics::of(rt()).design().initialize("test-game", "test-secret");
    makeKit();
    if (c.removeFallback)
        rt().destroy(*admob);
    else
        rt().destroy(*lovin);
    // Lets a frame pass after the destruction, so the start meets a kit whose adapter is already
    // gone.
    frames(1);
    bootstrap->CallAdsNow();
    runSeconds(1.5);
    // An assertion, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(FailureGuard::Reports(rt()).size(), 1u);
    EXPECT_EQ(FailureGuard::Reports(rt())[0], c.report);
    EXPECT_EQ(fallbackStarted(), !c.removeFallback);
    EXPECT_EQ(mediationStarted(), c.mediation);
    // No remote values were written in this test, so a check that has started is still polling
    // here.
    EXPECT_TRUE(bootstrap->RemoteAdCheckRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, MissingAdapterTest,
    ::testing::Values(MissingAdapterCase{"Fallback", true,
                                         "function not set: IntitializeAdmobAds_RZ._instance "
                                         "is missing",
                                         false},
                      MissingAdapterCase{"Mediation", false,
                                         "function not set: IntiizeLovin_RZ.instance is missing",
                                         false}),
    engine::test::NameFromPrint{});

TEST_F(AdsInitilizerTest, WithoutTheAdConfigurationTheBootstrapIsReportedAndNothingStarts) {
    // Built by hand because makeKit() would add the AssignAdIds_RZ whose absence is being tested.
    bootstrap = rt().activeScene().createObject("Bootstrap").addComponent<AdsInitilizer>();
    bootstrap->CallAdsNow();
    // Well past the one-second start, so a network that has not started was really held back and
    // is not merely waiting.
    runSeconds(2.0);
    ASSERT_EQ(FailureGuard::Reports(rt()).size(), 1u);
    EXPECT_EQ(FailureGuard::Reports(rt())[0],
              "function not set: AssignAdIds_RZ.instance is missing");
    EXPECT_FALSE(fallbackStarted());
    EXPECT_FALSE(bootstrap->RemoteAdCheckRunning());
}

}  // namespace
