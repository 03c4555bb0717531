/*
 * Checks the design event channel, which records events as JSON lines once it has been initialised
 * and reads its remote values from a local file. Events sent earlier wait in a bounded queue, and
 * initialisation writes its own line first and then the queue. Remote values are fetched after
 * initialisation, over the following frames, so those tests step the runtime and look again. Most
 * tests reach the service through the runtime's analytics; the queue tests build it directly to
 * control its lifetime.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/LogCapture.h"
#include "platform/analytics/RecordingDesignEventService.h"
#include "tests/platform/analytics/AnalyticsFixture.h"

namespace platform::test {
namespace {

class DesignEventServiceTest : public AnalyticsFixture {
  protected:
    DesignEventService& design() { return analytics().design(); }
    // Reads the file afresh on each call, so a test sees what has reached the disk at that moment.
    AnalyticsLog written() { return AnalyticsLog::read(analytics().designLogFile()); }
};

// One row of the event table: what to send, and what the new line must hold. Order and values are
// kept apart because comparing values by name would not notice a changed order.
struct EventCase {
    const char* label;
    std::function<void(DesignEventService&)> send;
    std::vector<std::string> members;  // in order, before frame and time
    engine::Json expected;             // the members' values
};

TEST_F(DesignEventServiceTest, EachEventWritesOneLineWithMembersInOrder) {
    // The 0.0f row matters: a value of zero must still be written as a member, unlike an event
    // sent without a value.
    const std::vector<EventCase> cases = {
        {"design event without value",
         [](DesignEventService& d) { d.addDesignEvent("Game Data:Lvl_3:Complete:01:40"); },
         {"kind", "id"},
         {{"kind", "design"}, {"id", "Game Data:Lvl_3:Complete:01:40"}}},
        {"design event with value",
         [](DesignEventService& d) { d.addDesignEvent("UI: MainMenu: LevelPanel: Opens", 0.0f); },
         {"kind", "id", "value"},
         {{"kind", "design"}, {"id", "UI: MainMenu: LevelPanel: Opens"}, {"value", 0.0}}},
        {"ad event",
         [](DesignEventService& d) {
             d.addAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, "admob", "GA");
         },
         {"kind", "action", "type", "sdkName", "placement"},
         {{"kind", "ad"},
          {"action", "RewardReceived"},
          {"type", "RewardedVideo"},
          {"sdkName", "admob"},
          {"placement", "GA"}}},
        {"ad event with null texts",
         [](DesignEventService& d) {
             // These are the four letters "null" as ordinary text, and they must be stored as
             // text, not as a JSON null.
             d.addAdEvent(AdAction::Request, AdType::Banner, "null", "null");
         },
         {"kind", "action", "type", "sdkName", "placement"},
         {{"kind", "ad"},
          {"action", "Request"},
          {"type", "Banner"},
          {"sdkName", "null"},
          {"placement", "null"}}},
    };
    // Done before the loop, so each event is written at once instead of waiting in the queue. Its
    // own line is part of the count taken as "before".
    design().initialize("game-key", "secret-key");
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Moves frame and game time on between rows, so a stamp left over from an earlier event
        // would not match.
        rt.frames(2);
        const std::size_t before = written().size();
        c.send(design());
        const AnalyticsLog log = written();
        ASSERT_EQ(log.size(), before + 1);
        const engine::Json& line = log.events().back();
        std::vector<std::string> members = c.members;
        members.push_back("frame");
        members.push_back("time");
        EXPECT_EQ(memberNames(line), members);
        for (const auto& item : c.expected.items())
            EXPECT_EQ(line.at(item.key()), item.value()) << item.key();
        expectStampedNow(line);
    }
}

TEST_F(DesignEventServiceTest, InitializeWritesOnlyThatItHappened) {
    rt.frames(4);
    EXPECT_FALSE(design().isInitialized());
    design().initialize("game-key", "secret-key");
    EXPECT_TRUE(design().isInitialized());
    const AnalyticsLog log = written();
    ASSERT_EQ(log.size(), 1u);
    // The exact member list shows that neither key is stored with the line.
    EXPECT_EQ(memberNames(log[0]), (std::vector<std::string>{"kind", "frame", "time"}));
    EXPECT_EQ(log[0]["kind"], "initialize");
    expectStampedNow(log[0]);
}

TEST_F(DesignEventServiceTest, FloatValueIsWrittenAsItsShortestDecimal) {
    design().initialize("g", "s");
    design().addDesignEvent("Score", 0.1f);
    const std::string text = fileText(analytics().designLogFile());
    // Widened to double, 0.1f is 0.10000000149011612, which would be written in full. The comma in
    // the searched text makes sure the number ends right after 0.1.
    EXPECT_NE(text.find("\"value\":0.1,"), std::string::npos) << text;
    // The short form loses nothing: 0.1 read as a double and narrowed again gives the same float.
    EXPECT_EQ(static_cast<float>(written().events().back()["value"].get<double>()), 0.1f);
}

TEST_F(DesignEventServiceTest, KeysNeverReachFilesOrLog) {
    const std::string gameKey = "GAMEKEY-7f3a9c";
    const std::string secretKey = "SECRET-51e0b2";
    engine::LogCapture capture;
    design().initialize(gameKey, secretKey);
    design().initialize(gameKey, secretKey);  // the refusal must not name them either
    design().addDesignEvent("Game Data:Lvl_1:Start");
    analytics().parameters().logEvent("Game Data", {{"Lvl_1", "Start"}});
    analytics().engineAnalytics().customEvent("Self Retention", {{"AssignAdIds", "0.5"}});
    rt.frames(3);
    // Shut down before the search, so whatever the services write while closing is searched as
    // well.
    rt->shutdown();

    int filesSeen = 0;
    // Walks the runtime's whole folder instead of the known log files, so a key written to an
    // unexpected file is found too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(rt.folder())) {
        if (!entry.is_regular_file())
            continue;
        ++filesSeen;
        const std::string text = fileText(entry.path());
        EXPECT_EQ(text.find(gameKey), std::string::npos) << entry.path();
        EXPECT_EQ(text.find(secretKey), std::string::npos) << entry.path();
    }
    // One file for each of the three channels at least. Without this check the test would also
    // pass if nothing had been written.
    EXPECT_GE(filesSeen, 3);
    // Likewise, an empty capture would make the two checks below meaningless.
    ASSERT_FALSE(capture.lines().empty());
    EXPECT_FALSE(capture.contains(gameKey));
    EXPECT_FALSE(capture.contains(secretKey));
}

TEST_F(DesignEventServiceTest, RefusedInitializationsAndEvents) {
    engine::LogCapture capture;
    // Either key being empty refuses the call, and a refused call must not block the valid one
    // further down.
    design().initialize("", "secret");
    design().initialize("game", "");
    EXPECT_FALSE(design().isInitialized());
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "game key is empty"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "secret key is empty"));

    design().initialize("game", "secret");
    // The second call is refused with a warning and must not add another initialize line.
    design().initialize("game", "secret");
    design().addDesignEvent("");
    design().addDesignEvent("", 1.0f);
    // JSON has no notation for NaN or infinity, so such an event is refused as a whole rather than
    // written without its value.
    design().addDesignEvent("Score", std::numeric_limits<float>::quiet_NaN());
    design().addDesignEvent("Score", std::numeric_limits<float>::infinity());
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "already initialised"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "empty id"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "not a finite number"));

    const AnalyticsLog log = written();
    ASSERT_EQ(log.size(), 1u);  // the single initialize line
    EXPECT_EQ(log[0]["kind"], "initialize");
}

TEST_F(DesignEventServiceTest, EventsBeforeInitializeAreWrittenAfterItInOrder) {
    rt.frames(1);
    design().addDesignEvent("Game Data:Lvl_1:Start");
    rt.frames(1);
    design().addAdEvent(AdAction::Loaded, AdType::RewardedVideo, "null", "null");
    // Queued events stay in memory: the file does not exist until initialize() is called.
    EXPECT_FALSE(std::filesystem::exists(analytics().designLogFile()));
    rt.frames(5);
    design().initialize("g", "s");
    design().addDesignEvent("After");

    const AnalyticsLog log = written();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0]["kind"], "initialize");
    // 1 + 1 + 5 frames have run. The initialize line comes first in the file although its frame is
    // the highest, so the frame numbers read 7, 1, 2 and a reader must not expect them to rise.
    EXPECT_EQ(log[0]["frame"], 7);
    EXPECT_EQ(log[1]["id"], "Game Data:Lvl_1:Start");
    EXPECT_EQ(log[1]["frame"], 1);  // stamped when it was sent, not when it was written
    EXPECT_EQ(log[2]["action"], "Loaded");
    EXPECT_EQ(log[2]["frame"], 2);
    EXPECT_EQ(log[3]["id"], "After");
}

TEST(DesignEventQueueTest, OverflowDropsNewestWithOneWarningAndLossIsReported) {
    engine::test::TestRuntime rt;
    const auto file = rt.folder() / "design.jsonl";
    engine::LogCapture capture;
    {
        // Built directly, so that the end of the block destroys it and the report of lost events
        // can be checked. The stamp function returns a default stamp, as time plays no part here.
        RecordingDesignEventService service(file, rt.folder() / "none.json",
                                            [] { return EventStamp{}; });
        const std::size_t extra = 3;
        for (std::size_t i = 0; i < RecordingDesignEventService::kMaxQueuedEvents + extra; ++i)
            service.addDesignEvent("E:" + std::to_string(i));
        EXPECT_EQ(service.queuedEventCount(), RecordingDesignEventService::kMaxQueuedEvents);
        // Three events were dropped, but the overflow is reported once, so a full queue does not
        // flood the log.
        EXPECT_EQ(capture.count(engine::LogLevel::Warning), 1u);
    }
    // Never initialised: nothing written, and the loss is reported.
    EXPECT_FALSE(std::filesystem::exists(file));
    // The loss counts both kinds: the 1000 events still waiting in the queue and the 3 that found
    // no room.
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "1003 design events were never sent"));
}

TEST(DesignEventQueueTest, QueueKeepsTheFirstEventsWhenItOverflows) {
    engine::test::TestRuntime rt;
    const auto file = rt.folder() / "design.jsonl";
    engine::LogCapture capture;
    RecordingDesignEventService service(file, rt.folder() / "none.json",
                                        [] { return EventStamp{}; });
    // Sends one event more than fits. With room for 1000, E:0 to E:999 are kept and E:1000 is
    // dropped.
    for (std::size_t i = 0; i < RecordingDesignEventService::kMaxQueuedEvents + 1; ++i)
        service.addDesignEvent("E:" + std::to_string(i));
    service.initialize("g", "s");
    const AnalyticsLog log = AnalyticsLog::read(file);
    // The kept events plus the initialize line at index 0, which is why E:0 is found at index 1.
    ASSERT_EQ(log.size(), RecordingDesignEventService::kMaxQueuedEvents + 1);
    EXPECT_EQ(log[1]["id"], "E:0");
    EXPECT_EQ(log.events().back()["id"],
              "E:" + std::to_string(RecordingDesignEventService::kMaxQueuedEvents - 1));
    EXPECT_EQ(service.queuedEventCount(), 0u);
}

// One row of the remote file table. ready and warns are separate because a file can be unusable
// yet no error.
struct RemoteConfigCase {
    const char* label;
    std::optional<std::string> file;  // nullopt: no file
    bool ready;
    std::string maxexclude;  // what "maxexclude" reads with the default "0"
    bool warns;
};

TEST_F(DesignEventServiceTest, RemoteConfigurationReadiness) {
    // The file is ready when it has a "config" object, even if the wanted key is absent. A missing
    // file or section is quietly not ready; broken JSON or a wrong type also warns. A number is
    // read back as text, so 2 gives "2".
    const std::vector<RemoteConfigCase> cases = {
        {"no file", std::nullopt, false, "0", false},
        {"text value", R"({"config": {"maxexclude": "1"}})", true, "1", false},
        {"number value", R"({"config": {"maxexclude": 2}})", true, "2", false},
        {"key absent", R"({"config": {"other": "x"}})", true, "0", false},
        {"with comments", "// remote\n{\"config\": {\"maxexclude\": \"1\"}}", true, "1", false},
        {"no config section", R"({"settings": {"updateCounter": 1}})", false, "0", false},
        {"config not an object", R"({"config": ["maxexclude"]})", false, "0", true},
        {"not JSON", R"({"config": {"maxexclude": )", false, "0", true},
        {"top level not an object", R"(["config"])", false, "0", true},
    };
    for (const RemoteConfigCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A runtime for each row, so no row sees the file or the initialised service of the one
        // before.
        engine::test::TestRuntime local;
        const auto dataFolder = local->app().persistentDataPath();
        if (c.file)
            std::ofstream(dataFolder / "remote-config.json") << *c.file;
        // Listening starts before the service is first asked for, so warnings from its creation
        // onwards count.
        engine::LogCapture capture;
        DesignEventService& service = Analytics::of(local.rt()).design();
        local.frames(1);
        EXPECT_FALSE(service.isRemoteConfigsReady());  // only fetched at initialisation
        service.initialize("g", "s");
        EXPECT_FALSE(service.isRemoteConfigsReady());  // the answer comes a frame later
        local.frames(1);
        EXPECT_EQ(service.isRemoteConfigsReady(), c.ready);
        EXPECT_EQ(service.getRemoteConfigsValueAsString("maxexclude", "0"), c.maxexclude);
        EXPECT_EQ(capture.count(engine::LogLevel::Warning) > 0, c.warns);
    }
}

TEST_F(DesignEventServiceTest, RemoteConfigurationWrittenAfterInitialisationBecomesReady) {
    design().initialize("g", "s");
    // Frames pass with no file present, and the service must go on looking for one instead of
    // giving up after its first fetch.
    rt.frames(3);
    ASSERT_FALSE(design().isRemoteConfigsReady());
    writeRemoteValues(R"({"settings": {"updateCounter": 1}})");  // no configuration yet
    // Two frames are enough to notice the file and get the answer, so "not ready" here is the
    // result of the content and not of the delay.
    rt.frames(2);
    EXPECT_FALSE(design().isRemoteConfigsReady());
    // Replaces a file that was already fetched, so the service has to notice that it changed, not
    // merely that it exists.
    writeRemoteValues(R"({"config": {"maxexclude": "1"}})");
    rt.frames(1);  // seen and fetched; the answer comes a frame later
    EXPECT_FALSE(design().isRemoteConfigsReady());
    rt.frames(1);
    EXPECT_TRUE(design().isRemoteConfigsReady());
    EXPECT_EQ(design().getRemoteConfigsValueAsString("maxexclude", "0"), "1");
}

TEST_F(DesignEventServiceTest, RemoteConfigurationIsNotLookedForBeforeInitialisation) {
    writeRemoteValues(R"({"config": {"maxexclude": "1"}})");
    // Asks for the service without initialising it, so it is in place while the frames below run.
    design();
    rt.frames(5);
    EXPECT_FALSE(design().isRemoteConfigsReady());
}

TEST_F(DesignEventServiceTest, RemoteValueOfUnusableKindGivesDefault) {
    writeRemoteValues(R"({"config": {"nested": {"a": 1}, "nothing": null}})");
    design().initialize("g", "s");
    rt.frames(1);
    // A single frame is enough here, as the file was there when initialize() asked for it. Ready
    // means that the section was found, not that each value in it can be used.
    ASSERT_TRUE(design().isRemoteConfigsReady());
    engine::LogCapture capture;
    // An object has no plain text form, so the default is returned, with a warning that names the
    // key. The null value gives the default too.
    EXPECT_EQ(design().getRemoteConfigsValueAsString("nested", "d"), "d");
    EXPECT_EQ(design().getRemoteConfigsValueAsString("nothing", "d"), "d");
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "\"nested\""));
}

TEST(AdNamesTest, NamesAreTheDashboardTexts) {
    EXPECT_EQ(adActionName(AdAction::FailedShow), "FailedShow");
    EXPECT_EQ(adActionName(AdAction::Loaded), "Loaded");
    // Values outside the enumeration, such as 42 here and -1 below, must give "Undefined" instead
    // of reading past a table of names.
    EXPECT_EQ(adActionName(static_cast<AdAction>(42)), "Undefined");
    EXPECT_EQ(adTypeName(AdType::OfferWall), "OfferWall");
    EXPECT_EQ(adTypeName(AdType::RewardedVideo), "RewardedVideo");
    EXPECT_EQ(adTypeName(static_cast<AdType>(-1)), "Undefined");
}

}  // namespace
}  // namespace platform::test
