/*
 * Checks which content folder ContentLocator picks from the option, the environment, the installed
 * place and the source tree, and what it reports when none will do. The fixture hands out paths
 * below a temporary folder, and a place holds content once makeContent has written a build list
 * there. Each search test prepares its places, calls locate and reads the result: the folder, the
 * places tried in order and the error. The last tests start a runtime without content and look up
 * the running executable through /proc, which ties them to Linux.
 */
#include "app/ContentLocator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "engine/core/SceneLoader.h"
#include "tests/engine/services/EnvironmentGuard.h"
#include "tests/support/TempFolder.h"

namespace app::test {
namespace {

namespace fs = std::filesystem;

// A prefix laid out as the install lays it out, a source tree, and an unrelated folder; each
// content folder holds a build list only when the case says so.
class ContentLocatorTest : public ::testing::Test {
  protected:
    fs::path makeContent(const fs::path& folder) {
        fs::create_directories(folder);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before locate looks for it.
        std::ofstream(folder / ContentLocator::kBuildListFile) << "{\"scenes\": []}";
        return folder;
    }
    // No test creates this file; the path alone is enough. From prefix/bin,
    // ../share/korvane-wash/content leads to installed().
    fs::path exe() const { return root / "prefix" / "bin" / "korvane-wash"; }
    fs::path installed() const { return root / "prefix" / "share" / "korvane-wash" / "content"; }
    fs::path source() const { return root / "src" / "content"; }
    fs::path chosen() const { return root / "chosen"; }

    engine::test::TempFolder root{"content-locator"};
};

TEST(ContentLocatorLayoutTest, TheInstalledContentLiesInTheSharedDataOfTheSamePrefix) {
    EXPECT_EQ(ContentLocator::installedContent(), fs::path("../share/korvane-wash/content"));
}

TEST_F(ContentLocatorTest, TheInstalledContentIsFoundFromTheExecutablesOwnFolder) {
    makeContent(installed());
    makeContent(source());
    const auto result = ContentLocator(exe(), "", source()).locate({});
    ASSERT_TRUE(result.found) << result.error;
    // Paths compare element by element without looking at the disk, so the folder must come back
    // with the bin/.. step already resolved.
    EXPECT_EQ(result.folder, installed());
}

TEST_F(ContentLocatorTest, WithoutInstalledContentTheSourceTreesIsUsed) {
    makeContent(source());
    const auto result = ContentLocator(exe(), "", source()).locate({});
    ASSERT_TRUE(result.found) << result.error;
    EXPECT_EQ(result.folder, source());
    // The place that succeeds is listed too: the installed folder missed, then the source tree's
    // hit, which makes two.
    ASSERT_EQ(result.tried.size(), 2u);
    EXPECT_EQ(result.tried[0].folder, installed());
}

// The order: --content, then KORVANE_CONTENT, then the executable's, then the source tree's;
// a folder named on purpose is never passed over, even when it holds no content.
struct OrderCase {
    // Becomes the GoogleTest case name, so it must be unique and made of letters, digits and
    // underscores.
    std::string name;
    bool option, environment, installed, source;  // which places are given / hold content
    // The option and the environment both point at chosen(), so one flag serves either; when
    // neither is given, content there must go unnoticed.
    bool chosenHoldsContent;
    std::string expectedFrom;  // where the folder came from
    bool found;
};
std::string orderName(const ::testing::TestParamInfo<OrderCase>& info) {
    return info.param.name;
}

class ContentLocatorOrderTest : public ContentLocatorTest,
                                public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ContentLocatorOrderTest, TheFirstPlaceInTheOrderIsTaken) {
    const OrderCase& c = GetParam();
    // chosen() exists either way and only the build list differs, so a refusal is due to missing
    // content, not a missing folder.
    if (c.chosenHoldsContent)
        makeContent(chosen());
    else
        fs::create_directories(chosen());
    if (c.installed)
        makeContent(installed());
    if (c.source)
        makeContent(source());
    // The environment's folder is passed in as an argument, so a case needs no change to the
    // process's own variables.
    const ContentLocator locator(exe(), c.environment ? chosen().string() : "", source());
    const auto result = locator.locate(c.option ? chosen() : fs::path());
    EXPECT_EQ(result.found, c.found) << result.error;
    ASSERT_FALSE(result.tried.empty());
    // The last entry is where the search stopped. In AnEmptyOptionFolderIsAnError that is
    // --content, although the installed and source folders both hold content.
    EXPECT_EQ(result.tried.back().from, c.expectedFrom);
    if (c.found) {
        EXPECT_EQ(result.folder, result.tried.back().folder);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, ContentLocatorOrderTest,
    ::testing::Values(
        OrderCase{"OptionBeforeEverything", true, true, true, true, true, "--content", true},
        OrderCase{"EnvironmentBeforeTheExecutables", false, true, true, true, true,
                  "KORVANE_CONTENT", true},
        OrderCase{"ExecutablesBeforeTheSourceTrees", false, false, true, true, true,
                  "next to the executable", true},
        OrderCase{"AnEmptyOptionFolderIsAnError", true, false, true, true, false, "--content",
                  false},
        OrderCase{"AnEmptyEnvironmentFolderIsAnError", false, true, true, true, false,
                  "KORVANE_CONTENT", false},
        OrderCase{"NothingAnywhere", false, false, false, false, false, "the source tree", false}),
    orderName);

TEST_F(ContentLocatorTest, NotFindingContentNamesTheOptionsAndEveryFolderTried) {
    const auto result = ContentLocator(exe(), "", source()).locate({});
    ASSERT_FALSE(result.found);
    EXPECT_NE(result.error.find("--content"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("KORVANE_CONTENT"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("'" + installed().string() + "'"), std::string::npos)
        << result.error;
    EXPECT_NE(result.error.find("'" + source().string() + "'"), std::string::npos) << result.error;
}

TEST_F(ContentLocatorTest, TheRuntimeRefusesToStartWithoutContentAndSaysWhy) {
    engine::test::EnvironmentGuard env;
    env.unset("KORVANE_CONTENT");
    std::string error;
    // chosen() is never created, yet parse accepts it: makeRuntime is what finds the content
    // missing.
    const auto line = CommandLine::parse(
        {"--content", chosen().string(), "--data-dir", (root / "data").string()}, error);
    ASSERT_TRUE(line) << error;
    try {
        makeRuntime(*line, true);
        // Reached only if makeRuntime returns. An exception of another type is not caught below
        // and fails the test as well.
        FAIL() << "a runtime started without content";
    } catch (const engine::SceneFileError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("'" + chosen().string() + "' (--content)"), std::string::npos)
            << message;
        EXPECT_NE(message.find("KORVANE_CONTENT"), std::string::npos) << message;
    }
}

TEST(ContentLocatorProcessTest, TheRunningExecutableIsThisTestProgram) {
    const fs::path exe = ContentLocator::runningExecutable();
    ASSERT_FALSE(exe.empty());
    // Compares the files themselves and not the spelling of their paths, since /proc/self/exe is a
    // link.
    EXPECT_TRUE(fs::equivalent(exe, "/proc/self/exe"));
}

}  // namespace
}  // namespace app::test
