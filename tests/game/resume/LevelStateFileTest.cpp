/*
 * Checks the file that keeps one level's state: where it lives, that a state survives a round
 * trip, and what happens when reading or writing fails. Bad contents are written directly to the
 * file's path, then read() has to return nothing, warn once and move the file aside under a ".bad"
 * name. Each test works in its own temporary folder, so no file is left over from another.
 */
#include "game/resume/LevelStateFile.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include <fstream>

#include "engine/services/LogCapture.h"
#include "game/resume/LevelSnapshotCodec.h"
#include "tests/support/TempFolder.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

LevelSnapshot levelThree() {
    LevelSnapshot s;
    // Counted from 0: index 2 is the level that the file name and the messages call 3.
    s.level = 2;
    s.playTime = 12.0f;
    WashableSnapshot w;
    w.path = "Yard/Shed";
    w.counted = true;
    w.totalDirt = 100;
    w.dirtLeft = 40;
    w.maskWidth = 4;
    w.maskHeight = 4;
    // 16 values match the 4 by 4 mask size set above.
    w.maskAlpha.assign(16, 200);
    s.washables.push_back(w);
    return s;
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
    // statement, so the file is complete before anyone reads it.
    std::ofstream(file, std::ios::binary) << bytes;
}

class LevelStateFileTest : public ::testing::Test {
  protected:
    engine::test::TempFolder folder{"level-state"};
    LevelStateFile file{folder.path(), 2};
};

TEST_F(LevelStateFileTest, LivesBesideTheRecordUnderTheLevelsNumber) {
    EXPECT_EQ(file.path(), folder.path() / "level-3.resume");
    EXPECT_FALSE(file.exists());
    // A missing file is an ordinary case and reads as no state.
    EXPECT_FALSE(file.read().has_value());
}

TEST_F(LevelStateFileTest, AWrittenStateReadsBackAndDiscardingRemovesIt) {
    ASSERT_TRUE(file.write(levelThree()));
    EXPECT_TRUE(file.exists());
    EXPECT_EQ(file.read(), levelThree());
    file.discard();
    EXPECT_FALSE(file.exists());
    file.discard();  // nothing there is fine
}

struct BadFile {
    // Also used as the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::string bytes;
    // A part of the warning that shows the file was refused for the intended reason.
    const char* says;
};

void PrintTo(const BadFile& b, std::ostream* os) {
    *os << b.name;
}

// WithParamInterface adds only the parameter, because LevelStateFileTest already brings in the
// GoogleTest base class.
class BadStateFileTest : public LevelStateFileTest,
                         public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadStateFileTest, IsMovedAsideWithOneWarningAndReadsAsNoState) {
    writeBytes(file.path(), GetParam().bytes);
    engine::LogCapture log;
    EXPECT_FALSE(file.read().has_value());
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, GetParam().says));
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "level-3.resume.bad"));
    EXPECT_FALSE(file.exists());
    fs::path aside = file.path();
    // `+=` appends to the file name itself, where `/=` would add another path level.
    aside += ".bad";
    EXPECT_TRUE(fs::exists(aside));
    // Read again: nothing there, and nothing more said.
    EXPECT_FALSE(file.read().has_value());
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);
}

std::string truncatedState() {
    std::string bytes = LevelSnapshotCodec::encode(levelThree());
    // Only the tail is lost, so the header is still readable and the length check is what refuses
    // the file.
    bytes.resize(bytes.size() - 3);
    return bytes;
}

std::string otherLevelsState() {
    LevelSnapshot s = levelThree();
    // The bytes are a valid state, refused only because index 6 does not belong in the file for
    // index 2. The message counts from 1 and says level 7.
    s.level = 6;
    return LevelSnapshotCodec::encode(s);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadStateFileTest,
    ::testing::Values(BadFile{"Empty", "", "not a level state"},
                      BadFile{"Foreign", "{\"format\": \"korvane-preferences\"}",
                              "not a level state"},
                      BadFile{"Truncated", truncatedState(), "bytes after"},
                      BadFile{"OtherLevel", otherLevelsState(), "state of level 7"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelStateFileTest, AWriteThatCannotBeDoneSaysWhy) {
    // The data folder's place is taken by a file: no folder can be made there.
    writeBytes(folder.path() / "taken", "not a folder");
    const LevelStateFile blocked(folder.path() / "taken", 2);
    std::string error;
    EXPECT_FALSE(blocked.write(levelThree(), &error));
    // The reason has to name the path that stood in the way.
    EXPECT_NE(error.find("taken"), std::string::npos) << error;
    EXPECT_FALSE(blocked.exists());
}

}  // namespace
}  // namespace game::test
