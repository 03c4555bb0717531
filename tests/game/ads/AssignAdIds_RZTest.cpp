/*
 * Checks what the ad configuration component does when it is created and in the seconds after: it
 * stores the first start date, reports retention, reads banner values and the SDK key from the
 * preferences, and later copies remote settings into them. The kit tests fill the preferences or
 * the remote values first and call makeKit() last, because creation already reads them. Results
 * are read back from the preferences, the component's fields and the analytics file. The tests at
 * the end check the text form of the start date without a runtime.
 */
#include "game/ads/AssignAdIds_RZ.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/LogCapture.h"
#include "game/ads/FailureGuard.h"
#include "game/ads/StartDate.h"
#include "platform/analytics/AnalyticsLog.h"
#include "tests/game/ads/AdsKitFixture.h"
#include "tests/support/CaseName.h"

using namespace game;
using game::test::AdsKitFixture;

namespace {

class AssignAdIds_RZTest : public AdsKitFixture {
  protected:
    // Only the run is started here. Each test calls makeKit() itself, after it has stored whatever
    // creation should find.
    void SetUp() override { startRun(); }

    // The values of the "Self Retention" events in the engine-analytics file.
    std::vector<std::string> retentionValues() {
        // The file is parsed again on each call, so the result covers what has been written up to
        // that moment. The values stay text, as logged, and the tests convert them with std::stod.
        std::vector<std::string> values;
        const auto file = platform::Analytics::of(rt()).engineLogFile();
        const std::vector<engine::Json> events = platform::AnalyticsLog::read(file).events();
        for (const engine::Json& line : events) {
            if (line.value("name", "") == "Self Retention")
                values.push_back(line.at("parameters").at("AssignAdIds").get<std::string>());
        }
        return values;
    }
};

TEST_F(AssignAdIds_RZTest, AFirstStartStoresTheStartDateAndReportsATinyPositiveRetention) {
    // A date left in the preferences would turn this into a later start, so the empty state is
    // checked first.
    ASSERT_FALSE(rt().prefs().hasKey("StartDate"));
    makeKit();
    ASSERT_TRUE(rt().prefs().hasKey("StartDate"));
    EXPECT_TRUE(StartDate::Decode(rt().prefs().getString("StartDate")).has_value());
    const std::vector<std::string> values = retentionValues();
    ASSERT_EQ(values.size(), 1u);
    const double days = std::stod(values[0]);
    // Zero is refused as well: the first report has to be a positive number. The upper limit of
    // 1e-6 days is 0.0864 seconds (86,400 s times 1e-6).
    EXPECT_GT(days, 0.0);
    EXPECT_LT(days, 1e-6);
    EXPECT_TRUE(FailureGuard::Reports(rt()).empty());
}

TEST_F(AssignAdIds_RZTest, ALaterStartReportsTheDaysSinceTheFirstStart) {
    // 60 hours divided by 24 gives the 2.5 days expected below. The date is taken back from the
    // fixture's clock, not from the system time.
    rt().prefs().setString("StartDate", StartDate::Encode(clock.now - std::chrono::hours(60)));
    makeKit();
    const std::vector<std::string> values = retentionValues();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(std::stod(values[0]), 2.5, 1e-6);
}

TEST_F(AssignAdIds_RZTest, AStoredStartDateThatIsNotAnIntegerIsRepairedAndTheRunGoesOn) {
    // Decode() accepts whole integers only, so this text counts as damaged. Creation has to
    // replace it with a date that decodes and then report as on a first start, with a retention
    // close to zero.
    rt().prefs().setString("StartDate", "12/24/2026 10:00");
    engine::LogCapture log;
    makeKit();
    EXPECT_TRUE(StartDate::Decode(rt().prefs().getString("StartDate")).has_value());
    ASSERT_EQ(retentionValues().size(), 1u);
    EXPECT_LT(std::stod(retentionValues()[0]), 1e-6);
    // A filled link shows that creation went on after the repair.
    EXPECT_FALSE(ids->rates_us.empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "\"StartDate\""));
    // The repair is announced by a warning that names the key, but it does not count as a failed
    // operation.
    EXPECT_TRUE(FailureGuard::Reports(rt()).empty());
}

TEST_F(AssignAdIds_RZTest, CreationRegistersKeepsTheScreenAwakeAndKeepsItsObjectAcrossLoads) {
    makeKit();
    EXPECT_EQ(AssignAdIds_RZ::instance.get(), ids);
    EXPECT_EQ(rt().app().sleepTimeout(), engine::Application::kSleepNever);
    // Survival across loads is checked through the object's scene, which must be the persistent
    // one.
    EXPECT_EQ(&kit->scene(), &rt().persistentScene());
    EXPECT_EQ(ids->rates_us, "https://play.google.com/store/apps/details?id=com.korvane.wash");
}

TEST_F(AssignAdIds_RZTest, CreationReadsTheStoredBannerValuesAndSdkKey) {
    // All four values differ from what the component uses with empty preferences, so none of the
    // checks can pass by default. The stored integers map to the enums: 0 hides the banner and 3
    // selects the adaptive one.
    rt().prefs().setString("admobBanner", "stored-banner");
    rt().prefs().setInt("show_banner", 0);
    rt().prefs().setInt("banner_type", 3);
    rt().prefs().setString("LovinID", "stored-key");
    makeKit();
    EXPECT_EQ(ids->admobBanner, "stored-banner");
    EXPECT_EQ(ids->showBanner, ShowBannerEnum::hideBanner);
    EXPECT_EQ(ids->bannerType, BannerType::Adaptive_Banner);
    EXPECT_EQ(AssignAdIds_RZ::_lovinid(), "stored-key");
}

TEST_F(AssignAdIds_RZTest, WithNothingStoredTheSdkKeyIsTheSetting) {
    makeKit();
    // Without a stored key, the key of the run falls back to the component's own LovinID field.
    EXPECT_EQ(AssignAdIds_RZ::_lovinid(), ids->LovinID);
    EXPECT_EQ(ids->showBanner, ShowBannerEnum::showBanner);
    EXPECT_EQ(ids->bannerType, BannerType::Simple_Banner);
}

TEST_F(AssignAdIds_RZTest, TheLinksAreRealWebAddresses) {
    makeKit();
    for (const std::string* link : {&ids->moreGames, &ids->privacypolicy}) {
        EXPECT_TRUE(engine::Application::isOpenableUrl(*link)) << *link;
        // The .example domain is reserved for documentation, so a link containing it could not
        // lead to a real page.
        EXPECT_EQ(link->find(".example"), std::string::npos) << *link;
    }
    EXPECT_NE(ids->textToShare.find("https://"), std::string::npos);
}

// Remote update: the stored and the remote counter, and whether the six keys are copied.
struct UpdateCase {
    int stored;
    int remote;
    bool copies;
};
// Printed without spaces or punctuation, for example Stored3Remote4, a form gtest also accepts
// inside a test name.
void PrintTo(const UpdateCase& c, std::ostream* out) {
    *out << "Stored" << c.stored << "Remote" << c.remote;
}

class RemoteUpdateTest : public AssignAdIds_RZTest,
                         public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(RemoteUpdateTest, CopiesTheSixKeysThreeSecondsAfterCreationOnlyWhenTheCounterGrows) {
    const UpdateCase& c = GetParam();
    rt().prefs().setInt("updateCounter", c.stored);
    // The remote values differ from the field values that are stored when a key is missing (1, 1
    // and 0 for the three integers), so a copied value cannot be mistaken for a fallback.
    writeRemoteValues({{"settings",
                        {{"updateCounter", c.remote},
                         {"show_banner", 0},
                         {"banner_type", 2},
                         {"Show_RZ", 1},
                         {"admobBanner", "remote-banner"},
                         {"LovinID", "remote-key"}}}});
    makeKit();
    // The two waits enclose the three-second mark: at 2.9 s nothing may have changed, and at 3.1 s
    // the copy must be done.
    runSeconds(2.9);
    EXPECT_EQ(rt().prefs().getInt("updateCounter"), c.stored);
    EXPECT_FALSE(rt().prefs().hasKey("LovinID"));
    runSeconds(0.2);
    engine::Preferences& prefs = rt().prefs();
    if (c.copies) {
        EXPECT_EQ(prefs.getInt("updateCounter"), c.remote);
        // The fallback of -1 keeps a missing key from passing as a stored 0.
        EXPECT_EQ(prefs.getInt("show_banner", -1), 0);
        EXPECT_EQ(prefs.getInt("banner_type"), 2);
        EXPECT_EQ(prefs.getInt("Show_RZ"), 1);
        EXPECT_EQ(prefs.getString("admobBanner"), "remote-banner");
        EXPECT_EQ(prefs.getString("LovinID"), "remote-key");
    } else {
        EXPECT_EQ(prefs.getInt("updateCounter"), c.stored);
        for (const char* key : {"show_banner", "banner_type", "Show_RZ", "admobBanner", "LovinID"})
            EXPECT_FALSE(prefs.hasKey(key)) << key;
    }
}

// Equal and lower remote counters copy nothing. Only a higher one does, such as 4 against a stored
// 3.
INSTANTIATE_TEST_SUITE_P(Counters, RemoteUpdateTest,
                         ::testing::Values(UpdateCase{0, 0, false}, UpdateCase{3, 3, false},
                                           UpdateCase{3, 2, false}, UpdateCase{0, 1, true},
                                           UpdateCase{3, 4, true}),
                         engine::test::NameFromPrint{});

TEST_F(AssignAdIds_RZTest, RemoteKeysMissingFromTheSettingsAreStoredAsTheFieldValues) {
    // Only the counter is remote, so it triggers the copy while the other five keys have to come
    // from the component's fields.
    writeRemoteValues({{"settings", {{"updateCounter", 1}}}});
    makeKit();
    runSeconds(3.1);
    EXPECT_EQ(rt().prefs().getInt("updateCounter"), 1);
    EXPECT_EQ(rt().prefs().getInt("show_banner"), 1);
    EXPECT_EQ(rt().prefs().getInt("banner_type"), 1);
    EXPECT_EQ(rt().prefs().getInt("Show_RZ", -1), 0);
    EXPECT_EQ(rt().prefs().getString("admobBanner"), ids->admobBanner);
    EXPECT_EQ(rt().prefs().getString("LovinID"), ids->LovinID);
}

TEST_F(AssignAdIds_RZTest, ANewRemoteSdkKeyIsUsedOnlyFromTheNextStart) {
    writeRemoteValues({{"settings", {{"updateCounter", 1}, {"LovinID", "remote-key"}}}});
    makeKit();
    bootstrap->CallAdsNow();
    // Four seconds take the run past the copy, so the preferences already hold the new key while
    // the component and the mediation network still use the old one.
    runSeconds(4.0);
    EXPECT_EQ(rt().prefs().getString("LovinID"), "remote-key");
    EXPECT_EQ(AssignAdIds_RZ::_lovinid(), "korvane-wash-mediation-key");
    EXPECT_EQ(mediation().sdkKey(), "korvane-wash-mediation-key");

    // The second run finds the key stored by the first. It is read at creation, so 1.5 s are
    // enough and the second run's own three-second mark is not reached.
    startRun();
    makeKit();
    bootstrap->CallAdsNow();
    runSeconds(1.5);
    EXPECT_EQ(AssignAdIds_RZ::_lovinid(), "remote-key");
    EXPECT_EQ(mediation().sdkKey(), "remote-key");
}

// The stored form of the first start.
TEST(StartDateTest, EncodesTheUtcTicksWithTheLocalMarker) {
    // This is the start of 2026 in UTC. As 100 ns ticks counted from year 1 it is
    // 639028224000000000, and setting the top bit as the marker subtracts 2^63, which gives the
    // negative number below.
    const auto newYear = std::chrono::system_clock::time_point(std::chrono::seconds(1767225600));
    EXPECT_EQ(StartDate::Encode(newYear), "-8584343812854775808");
    EXPECT_EQ(StartDate::Decode("-8584343812854775808"), newYear);
}

TEST(StartDateTest, RefusesTextsThatAreNotWholeIntegers) {
    // A parser that stops at the first odd character would accept "12.5", "1e5" or "12 ", and one
    // that skips blanks would accept " 12". The last text has twenty digits and does not fit into
    // 64 bits.
    for (const char* text : {"", "abc", "12.5", "1e5", "12 ", " 12", "99999999999999999999"})
        EXPECT_FALSE(StartDate::Decode(text).has_value()) << '"' << text << '"';
}

}  // namespace
