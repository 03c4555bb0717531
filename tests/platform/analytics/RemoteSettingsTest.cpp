/*
 * Feeds remote settings from a file in the data folder and checks when the values become readable,
 * when the update event is raised and what the getters return. Making the system starts a fetch,
 * and the result is delivered at a later frame, so the tests write the file, call settings(), and
 * then run frames. Until a delivery, and after a failed fetch, the getters go on with what they
 * had: defaults at first, later the last good values. A second group of tests covers bad files and
 * values of the wrong kind, counting warnings through a LogCapture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/services/LogCapture.h"
#include "tests/platform/analytics/AnalyticsFixture.h"

namespace platform::test {
namespace {

class RemoteSettingsTest : public AnalyticsFixture {
  protected:
    // Makes the system (which fetches) and counts the update events it raises.
    RemoteSettings& settings() {
        RemoteSettings& s = analytics().remoteSettings();
        // The tests call settings() many times; without this guard each call would add a listener,
        // and one delivery would raise the count by more than one.
        if (!listening_) {
            s.updated.addListener([this] { ++updates; });
            listening_ = true;
        }
        return s;
    }

    int updates = 0;

  private:
    bool listening_ = false;
};

// The values differ from the defaults passed in the tests, so a default returned by mistake would
// be noticed: show_banner is 0 here but is asked for with default 1.
constexpr const char* kAdSettings = R"({
    "config": {"maxexclude": "1"},
    "settings": {"updateCounter": 4, "show_banner": 0, "banner_type": 3, "Show_RZ": 1,
                 "admobBanner": "banner-unit", "LovinID": "sdk-key", "enabled": true,
                 "ratio": 0.75}
})";

TEST_F(RemoteSettingsTest, WithoutFileEveryReadGivesItsDefaultAndNothingIsRaised) {
    // Called for its effect: it makes the system and attaches the listener before the frames run.
    settings();
    rt.frames(3);
    EXPECT_FALSE(settings().hasValues());
    EXPECT_EQ(settings().getInt("updateCounter", 0), 0);
    EXPECT_EQ(settings().getInt("show_banner", 1), 1);
    EXPECT_EQ(settings().getString("LovinID", "default-key"), "default-key");
    EXPECT_TRUE(settings().getBool("enabled", true));
    EXPECT_EQ(updates, 0);
}

TEST_F(RemoteSettingsTest, FetchedValuesArriveAtTheNextFrameWithOneUpdate) {
    // The file must be there before the first settings() call, since that call already fetches.
    writeRemoteValues(kAdSettings);
    settings();
    EXPECT_TRUE(settings().fetchPending());
    EXPECT_EQ(settings().getInt("updateCounter", 0), 0);  // not yet delivered
    rt.frames(1);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(settings().fetchPending());
    EXPECT_EQ(settings().getInt("updateCounter", 0), 4);
    EXPECT_EQ(settings().getInt("show_banner", 1), 0);
    EXPECT_EQ(settings().getInt("banner_type", 1), 3);
    EXPECT_EQ(settings().getInt("Show_RZ", 0), 1);
    EXPECT_EQ(settings().getString("admobBanner", "x"), "banner-unit");
    EXPECT_EQ(settings().getString("LovinID", "x"), "sdk-key");
    EXPECT_TRUE(settings().getBool("enabled", false));
    EXPECT_FLOAT_EQ(settings().getFloat("ratio", 0.0f), 0.75f);
    EXPECT_EQ(settings().getInt("absent", 7), 7);
    // More frames without a new fetch must not deliver the same values again.
    rt.frames(5);
    EXPECT_EQ(updates, 1);
}

// Asks for a fetch from its per-frame step in one given frame, as game code would.
class FetchInFrame : public engine::Component {
    KORVANE_COMPONENT(FetchInFrame)
    static void describe(engine::ComponentTypeBuilder<FetchInFrame>&) {}
    std::int64_t frame = 0;

  protected:
    void onUpdate() override {
        // Testing for equality makes this ask once, in the chosen frame, and not at each later
        // one.
        if (runtime().frameCount() == frame)
            Analytics::of(runtime()).remoteSettings().fetch();
    }
};

TEST_F(RemoteSettingsTest, FetchAskedDuringAFrameArrivesAtTheFollowingOne) {
    // Values present from the start, so only an explicit fetch reads the file again.
    writeRemoteValues(R"({"settings": {"updateCounter": 1}})");
    settings();
    rt.frames(1);
    ASSERT_EQ(updates, 1);
    writeRemoteValues(R"({"settings": {"updateCounter": 9}})");
    // One frame has run already, so the two below are frames 2 and 3, and the fetch is asked in
    // the second of them. Delivery then falls in frame 4.
    rt.scene().createObject("Fetcher").addComponent<FetchInFrame>()->frame = 3;
    rt.frames(2);
    EXPECT_TRUE(settings().fetchPending());  // asked in frame 3, before the analytics' hook
    EXPECT_EQ(updates, 1);
    // While a fetch is pending, the earlier values stay readable.
    EXPECT_EQ(settings().getInt("updateCounter"), 1);
    rt.frames(1);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(settings().getInt("updateCounter"), 9);
}

// Before the first arrival the system looks for the file by itself. Noticing it takes one frame
// and delivering it another, so the update count rises on the second.
TEST_F(RemoteSettingsTest, WhileNothingArrivedAFileWrittenLaterIsFetchedWithoutAsking) {
    settings();
    rt.frames(3);
    ASSERT_FALSE(settings().hasValues());
    writeRemoteValues(R"({"settings": {"updateCounter": 5}})");
    rt.frames(1);  // seen: fetched now, delivered at the next frame like any fetch
    EXPECT_TRUE(settings().fetchPending());
    EXPECT_EQ(updates, 0);
    rt.frames(1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(settings().getInt("updateCounter"), 5);
    rt.frames(5);
    EXPECT_EQ(updates, 1);  // once arrived, the file is not read again by itself
}

TEST_F(RemoteSettingsTest, AnUnusableFileThatStaysTheSameWarnsOnce) {
    writeRemoteValues(R"({"settings": )");
    engine::LogCapture capture;
    settings();
    rt.frames(10);
    // Ten frames pass over the same broken file; a warning repeated at each look would give a
    // higher count.
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 1u);
    EXPECT_FALSE(settings().hasValues());
    writeRemoteValues(R"({"settings": {"updateCounter": 2}})");  // mended later
    // One frame to notice the changed file, one to deliver its values.
    rt.frames(2);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(settings().getInt("updateCounter"), 2);
}

TEST_F(RemoteSettingsTest, ValuesOfTheWrongKindGiveTheDefaultWithAWarning) {
    writeRemoteValues(R"({"settings": {"text": "3", "fraction": 3.5, "huge": 10000000000,
                                       "whole": 3.0, "number": 1, "flag": true}})");
    settings();
    rt.frames(1);
    // Started after the delivery, so it counts the warnings of the getters and not those of the
    // fetch.
    engine::LogCapture capture;
    EXPECT_EQ(settings().getInt("text", -1), -1);
    EXPECT_EQ(settings().getInt("fraction", -1), -1);
    // 10000000000 is a whole number but lies beyond a 32-bit int, whose largest value is
    // 2147483647, so it is refused rather than cut down.
    EXPECT_EQ(settings().getInt("huge", -1), -1);
    EXPECT_EQ(settings().getInt("flag", -1), -1);
    // A number written with a fraction of zero counts as whole and is read without a warning.
    EXPECT_EQ(settings().getInt("whole", -1), 3);
    EXPECT_EQ(settings().getString("number", "d"), "d");
    EXPECT_FALSE(settings().getBool("number", false));
    EXPECT_FLOAT_EQ(settings().getFloat("text", 2.0f), 2.0f);
    // Four from getInt (text, fraction, huge, flag) and one each from getString, getBool and
    // getFloat; "whole" adds none.
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 7u);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "\"huge\" is not an integer"));
}

TEST_F(RemoteSettingsTest, CorruptFileWarnsAndCountsAsAbsent) {
    // In order: JSON that is cut off, settings that are a list instead of an object, and valid
    // JSON whose top level is a plain string.
    const std::vector<const char*> corrupt = {
        R"({"settings": {"updateCounter": 4)",
        R"({"settings": [4]})",
        R"("settings")",
    };
    for (const char* text : corrupt) {
        SCOPED_TRACE(text);
        // A runtime of its own gives the case a new system with nothing delivered, so the values
        // or warnings of another case cannot reach it.
        engine::test::TestRuntime local;
        std::ofstream(local->app().persistentDataPath() / "remote-config.json") << text;
        // Has to be in place before the system is made, because making it starts the fetch that
        // meets the bad file.
        engine::LogCapture capture;
        RemoteSettings& s = Analytics::of(local.rt()).remoteSettings();
        int raised = 0;
        s.updated.addListener([&] { ++raised; });
        local.frames(2);
        EXPECT_EQ(capture.count(engine::LogLevel::Warning), 1u);
        EXPECT_EQ(raised, 0);
        EXPECT_FALSE(s.hasValues());
        EXPECT_EQ(s.getInt("updateCounter", 0), 0);
    }
}

TEST_F(RemoteSettingsTest, RefetchReplacesValuesAndAFailedOneKeepsThem) {
    writeRemoteValues(R"({"settings": {"updateCounter": 1}})");
    settings();
    rt.frames(1);
    writeRemoteValues(R"({"settings": {"updateCounter": 2}})");
    settings().fetch();
    rt.frames(1);
    // One update for the first fetch and one for the refetch.
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(settings().getInt("updateCounter"), 2);

    std::filesystem::remove(dataFolder() / "remote-config.json");
    settings().fetch();
    rt.frames(1);
    // The failed fetch raises no update, and the value 2 from the last good one remains.
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(settings().getInt("updateCounter"), 2);
}

}  // namespace
}  // namespace platform::test
