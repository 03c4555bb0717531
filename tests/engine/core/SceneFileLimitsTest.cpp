// Scene files, templates and build lists that are too deep or hold numbers out of range: each
// is refused with the file (and the object and field where there is one), never a crash.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/BuildListFile.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneLoader.h"
#include "engine/services/LogCapture.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/TempFolder.h"

namespace engine::test {
namespace {

// Each wrapper adds two JSON levels, an object and its children array, around one leaf. Depth 2
// gives n > n > leaf, three objects. Plain loops build the text, so a depth of 12000 costs no
// recursion here.
std::string nestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += R"({"name": "n", "children": [)";
    text += R"({"name": "leaf"})";
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return text;
}

// Lists the objects side by side and links each to the one before: length 3 gives o0, o1 under o0,
// and o2 under o1. The JSON itself stays shallow, so only a check on the object hierarchy can
// refuse it.
std::string parentChain(int length) {
    std::string text = R"({"objects": [{"id": "o0", "name": "o0"})";
    for (int i = 1; i < length; ++i)
        text += R"(, {"id": "o)" + std::to_string(i) + R"(", "name": "o)" + std::to_string(i) +
                R"(", "parent": "o)" + std::to_string(i - 1) + R"("})";
    return text + "]}";
}

// One row of the table. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores.
struct LimitCase {
    const char* name;
    std::string scene;
    std::string templateText;        // templates/Part.json, when not empty
    std::vector<std::string> parts;  // in the error
};

class SceneFileLimitsTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(SceneFileLimitsTest, IsRefusedNamingTheFileAndThePreviousSceneStays) {
    const LimitCase& c = GetParam();
    TempFolder content{"scenelimits"};
    // An output stream does not create folders, so the parent folder has to be made first.
    auto write = [&](const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((content / relative).parent_path());
        std::ofstream(content / relative, std::ios::binary) << text;
    };
    write("scenes/Deep.json", c.scene);
    if (!c.templateText.empty())
        write("templates/Part.json", c.templateText);
    RuntimeConfig config;
    config.contentFolder = content.path();
    // An entry has a name, a file and a build function. Previous is built by code and leaves the
    // file empty; Deep comes from its file and has no function.
    config.buildList = {SceneEntry{"Previous", {}, [](Scene& s) { s.createObject("Keeper"); }},
                        SceneEntry{"Deep", "scenes/Deep.json", {}}};
    TestRuntime rt(std::move(config));
    // Previous must be active before the bad load, or there would be no scene to fall back to.
    rt->loadScene("Previous");
    rt.frames(1);
    LogCapture log;
    rt->loadScene("Deep");
    rt.frames(2);
    EXPECT_EQ(rt->activeScene().name(), "Previous");
    // The refusal is reported through this text and not by an exception from loadScene.
    const std::string& error = rt->lastSceneError();
    for (const std::string& part : c.parts)
        EXPECT_NE(error.find(part), std::string::npos) << "'" << part << "' not in: " << error;
}

// The id 'p' lets a row check that an error in the template also names the instance that uses it.
const std::string kOneTemplate = R"({"objects": [{"template": "templates/Part.json", "id": "p"}]})";

// The number rows fail at different stages. 1e999 exceeds the largest double, about 1.8e308, so
// parsing stops and the error has a line number. 1e300 fits a double but not a float, whose limit
// is about 3.4e38, so it parses and is refused later, at the field position[0].
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileLimitsTest,
    ::testing::Values(
        LimitCase{"ObjectsNested12000Deep",
                  R"({"objects": [)" + nestedObjects(12000) + "]}",
                  "",
                  {"scenes/Deep.json", "not valid JSON", "nested deeper than 128 levels"}},
        LimitCase{"ParentLinksChained3000Long",
                  parentChain(3000),
                  "",
                  {"scenes/Deep.json", "object 'o", "parent: objects nested deeper than 128"}},
        LimitCase{"NumberTooLargeForADouble",
                  "{\"objects\": [\n  {\"name\": \"A\", \"position\": [1e999, 0, 0]}]}",
                  "",
                  {"scenes/Deep.json:2:", "number overflow parsing '1e999'"}},
        LimitCase{"NumberTooLargeForAFloatInATemplate",
                  kOneTemplate,
                  R"({"objects": [{"name": "Part", "position": [1e300, 0, 0]}]})",
                  {"templates/Part.json", "object 'Part'", "position[0]", "out of range"}},
        LimitCase{"NumberTooLargeForADoubleInATemplate",
                  kOneTemplate,
                  "{\"objects\": [{\"name\": \"Part\",\n \"scale\": [1, -1e999, 1]}]}",
                  {"templates/Part.json:2:", "(id 'p')", "number overflow"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Nesting inside the limit still loads: 60 objects deep is 121 JSON levels.
TEST(SceneFileLimits, ObjectsNestedWithinTheLimitLoad) {
    TempFolder content{"scenelimits"};
    std::filesystem::create_directories(content / "scenes");
    std::ofstream(content / "scenes/Deep.json") << R"({"objects": [)" + nestedObjects(60) + "]}";
    RuntimeConfig config;
    config.contentFolder = content.path();
    config.buildList = {SceneEntry{"Deep", "scenes/Deep.json", {}}};
    TestRuntime rt(std::move(config));
    rt->loadScene("Deep");
    rt.frames(1);
    EXPECT_EQ(rt->activeScene().name(), "Deep") << rt->lastSceneError();
    // Finding the innermost object shows that the whole chain was built, not just its top.
    EXPECT_NE(rt->findObject("leaf"), nullptr);
}

TEST(SceneFileLimits, ABuildListWithANumberOutOfRangeIsRefusedNamingTheFile) {
    TempFolder content{"buildlimits"};
    std::ofstream(content / "build.json")
        << "{\"scenes\": [\n  {\"name\": \"A\", \"file\": \"a.json\", \"weight\": 1e999}]}";
    // The number sits on the second line of the text, hence ":2:" in the message. Reaching
    // ADD_FAILURE means that read returned normally.
    try {
        BuildListFile::read(content.path());
        ADD_FAILURE() << "read a build list holding 1e999";
    } catch (const SceneFileError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("build.json:2:"), std::string::npos) << message;
        EXPECT_NE(message.find("number overflow parsing '1e999'"), std::string::npos) << message;
    }
}

TEST(SceneFileLimits, ABuildListThatIsAFifoIsRefusedAtOnce) {
    TempFolder content{"buildfifo"};
    // Opening a FIFO for reading normally blocks until a writer opens it, and here none ever does.
    // A plain open would hang the test, so the refusal has to come without waiting.
    ASSERT_EQ(::mkfifo((content / "build.json").c_str(), 0600), 0);
    EXPECT_THROW(BuildListFile::read(content.path()), SceneFileError);
}

}  // namespace
}  // namespace engine::test
