#include "platform/analytics/JsonLinesFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/services/LogCapture.h"
#include "platform/analytics/AnalyticsLog.h"
#include "tests/support/TempFolder.h"

namespace platform::test {
namespace {

namespace fs = std::filesystem;

engine::Json event(int n) {
    return engine::Json{{"n", n}};
}

// The folder holding the file goes while the game runs (the player clears the data folder):
// the next line goes into a file made again where it was, not into the one that is gone.
TEST(JsonLinesFileTest, AFileWhoseFolderWasRemovedIsMadeAgainForTheNextLine) {
    engine::test::TempFolder temp{"jsonlines-removed"};
    const fs::path file = temp / "data" / "analytics" / "events.jsonl";
    JsonLinesFile lines(file);
    ASSERT_TRUE(lines.append(event(1)));
    ASSERT_EQ(AnalyticsLog::read(file).size(), 1u);

    fs::remove_all(temp / "data");
    EXPECT_TRUE(lines.append(event(2)));
    EXPECT_TRUE(lines.append(event(3)));
    const AnalyticsLog log = AnalyticsLog::read(file);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], event(2));
    EXPECT_EQ(log[1], event(3));
}

// Replaced by another file of the same name (moved away and started afresh): the new file
// gets the lines from then on.
TEST(JsonLinesFileTest, AFileMovedAsideIsStartedAgainUnderItsName) {
    engine::test::TempFolder temp{"jsonlines-moved"};
    const fs::path file = temp / "events.jsonl";
    JsonLinesFile lines(file);
    ASSERT_TRUE(lines.append(event(1)));
    fs::rename(file, temp / "old.jsonl");
    EXPECT_TRUE(lines.append(event(2)));
    EXPECT_EQ(AnalyticsLog::read(temp / "old.jsonl").size(), 1u);
    const AnalyticsLog log = AnalyticsLog::read(file);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], event(2));
}

// A folder that cannot be made: one error for the stretch, and the lines after it works
// again are written.
TEST(JsonLinesFileTest, AnUnwritableFolderIsLoggedOnceAndWritingResumesWhenItCanBeMade) {
    engine::test::TempFolder temp{"jsonlines-blocked"};
    std::ofstream(temp / "blocker") << "x";
    const fs::path file = temp / "blocker" / "analytics" / "events.jsonl";
    engine::LogCapture log;
    JsonLinesFile lines(file);
    for (int n = 0; n < 5; ++n)
        EXPECT_FALSE(lines.append(event(n)));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);

    fs::remove(temp / "blocker");
    EXPECT_TRUE(lines.append(event(9)));
    EXPECT_EQ(AnalyticsLog::read(file).size(), 1u);
}

}  // namespace
}  // namespace platform::test
