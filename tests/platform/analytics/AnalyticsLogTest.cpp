/*
 * Checks the pair that stores analytics events as one JSON object per line: JsonLinesFile appends
 * them and AnalyticsLog reads them back. Some tests write through the real writer, others put raw
 * text in the file to imitate damage. Reading has to keep the good lines in order and report the
 * bad ones by line number instead of failing.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/services/LogCapture.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/analytics/JsonLinesFile.h"
#include "tests/engine/core/TestRuntime.h"

namespace platform::test {
namespace {

class AnalyticsLogTest : public ::testing::Test {
  protected:
    // Appends text exactly as given, past the writer and its repairs. Binary mode keeps "\n" a
    // single byte on each platform. The parent folder must exist already, since std::ofstream does
    // not create it.
    void writeRaw(const std::string& text) {
        std::ofstream(file, std::ios::binary | std::ios::app) << text;
    }

    engine::test::TestRuntime rt;  // only for its temporary folder, removed with it
    std::filesystem::path folder = rt.folder();
    // "nested" does not exist at the start, so the tests that go straight to JsonLinesFile also
    // show that it creates the folder. Members are initialised in order, so rt and folder must
    // stay above this line.
    std::filesystem::path file = folder / "nested" / "events.jsonl";
};

TEST_F(AnalyticsLogTest, WrittenObjectsReadBackEqualAndInOrder) {
    // "z" stands before "a" on purpose: a writer or reader that sorted members would change the
    // dumped text. The last entry is an object with no members.
    const std::vector<engine::Json> objects = {
        {{"kind", "design"}, {"id", "a:b"}, {"frame", 1}, {"time", 0.5}},
        {{"name", "Ünïcode ✓"}, {"parameters", {{"z", "1"}, {"a", {{"deep", "x"}}}}}},
        engine::Json::object(),
    };
    {
        // The inner block destroys the writer before the file is read.
        JsonLinesFile writer(file);
        for (const engine::Json& object : objects)
            ASSERT_TRUE(writer.append(object));
    }
    const AnalyticsLog log = AnalyticsLog::read(file);
    EXPECT_TRUE(log.found());
    EXPECT_TRUE(log.skippedLines().empty());
    ASSERT_EQ(log.size(), objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(log[i], objects[i]);
        EXPECT_EQ(log[i].dump(), objects[i].dump());  // member order too
    }
}

TEST_F(AnalyticsLogTest, BadLinesAreSkippedAndReported) {
    std::filesystem::create_directories(file.parent_path());
    writeRaw("{\"n\":1}\n");
    writeRaw("not json\n");
    writeRaw("\n");
    writeRaw("[1,2]\n");
    writeRaw("{\"n\":2}\n");
    writeRaw("{\"n\":3,\"par");  // a crash in the middle of the last write
    // Started after the raw writes, so the three warnings counted below come from the read. The
    // blank third line gives none, yet still counts towards the numbers: the bad lines are 2, 4
    // and 6.
    engine::LogCapture capture;
    const AnalyticsLog log = AnalyticsLog::read(file);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0]["n"], 1);
    EXPECT_EQ(log[1]["n"], 2);
    ASSERT_EQ(log.skippedLines().size(), 3u);
    EXPECT_EQ(log.skippedLines()[0].lineNumber, 2u);
    EXPECT_EQ(log.skippedLines()[0].reason, "not valid JSON");
    EXPECT_EQ(log.skippedLines()[1].lineNumber, 4u);
    EXPECT_EQ(log.skippedLines()[1].reason, "not a JSON object");
    EXPECT_EQ(log.skippedLines()[2].lineNumber, 6u);
    EXPECT_EQ(log.skippedLines()[2].reason, "incomplete last line");
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 3u);
    EXPECT_TRUE(
        capture.contains(engine::LogLevel::Warning, "line 6 skipped (incomplete last line)"));
}

TEST_F(AnalyticsLogTest, AppendingAfterACutLineStartsAFreshLine) {
    std::filesystem::create_directories(file.parent_path());
    writeRaw("{\"n\":1}\n{\"n\":2,");
    {
        JsonLinesFile writer(file);
        ASSERT_TRUE(writer.append({{"n", 3}}));
        ASSERT_TRUE(writer.append({{"n", 4}}));
    }
    engine::LogCapture capture;
    const AnalyticsLog log = AnalyticsLog::read(file);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1]["n"], 3);
    EXPECT_EQ(log[2]["n"], 4);
    ASSERT_EQ(log.skippedLines().size(), 1u);
    EXPECT_EQ(log.skippedLines()[0].lineNumber, 2u);
}

TEST_F(AnalyticsLogTest, InvalidUtf8IsWrittenReplacedNotThrown) {
    JsonLinesFile writer(file);
    // The byte 0xff cannot occur in UTF-8. It comes back as U+FFFD, the replacement character,
    // whose UTF-8 bytes are EF BF BD. The writer is still open during the read, so append() must
    // already have put the line in the file.
    ASSERT_TRUE(writer.append({{"id", std::string("bad \xff byte")}}));
    const AnalyticsLog log = AnalyticsLog::read(file);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0]["id"], "bad \xEF\xBF\xBD byte");
}

TEST_F(AnalyticsLogTest, MissingFileReadsAsNoEvents) {
    engine::LogCapture capture;
    const AnalyticsLog log = AnalyticsLog::read(folder / "absent.jsonl");
    // found() tells a missing file from an empty one; a missing file is an ordinary state and
    // gives no warning.
    EXPECT_FALSE(log.found());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace platform::test
