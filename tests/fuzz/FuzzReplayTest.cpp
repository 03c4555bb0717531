// Replays the committed fuzz corpus and the crash reproducers kept as regression cases
// through the same entry points the libFuzzer programs use. An entry point aborts (or a
// sanitizer stops the test) when an input crashes it or breaks one of its checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"

namespace fuzz::test {
namespace {

namespace fs = std::filesystem;

// The fuzz folder is a sibling of the test content folder: x/content gives x/fuzz. The macro must
// not end in a slash, or parent_path() would only strip the slash.
fs::path casesFolder() {
    return fs::path(KORVANE_TEST_CONTENT).parent_path() / "fuzz";
}

// A missing folder gives an empty list, not an exception, so the caller's emptiness checks can
// report it by target name. Subfolders are not searched.
std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    if (fs::is_directory(folder)) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file())
                files.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order; sorting keeps the replay order the same from run
    // to run.
    std::sort(files.begin(), files.end());
    return files;
}

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // An empty file makes this insertion set the failbit on text, but str() still returns an empty
    // string, so an empty input is replayed too.
    text << in.rdbuf();
    return text.str();
}

class FuzzReplayTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzReplayTest, EveryCorpusFileAndRegressionCaseRunsThrough) {
    const FuzzTarget& target = FuzzTargets::named(GetParam());
    const auto corpus = filesIn(casesFolder() / "corpus" / target.name);
    const auto regressions = filesIn(casesFolder() / "regressions" / target.name);
    // Expectations rather than assertions, so both missing folders are reported and the files that
    // do exist still run.
    EXPECT_FALSE(corpus.empty()) << "no seed corpus for " << target.name;
    EXPECT_FALSE(regressions.empty()) << "no regression cases for " << target.name;
    for (const auto* files : {&corpus, &regressions}) {
        for (const fs::path& file : *files) {
            SCOPED_TRACE(file.string());
            target.run(contentsOf(file));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest,
                         ::testing::Values("preference-file", "record-text", "scene",
                                           "input-script", "remote-config"),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "preference-file" becomes "preference_file".
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The names in the instantiation above are listed by hand, while this walks FuzzTargets::all(), so
// a target added there without its folders fails here.
TEST(FuzzTargetsTest, EveryTargetHasItsCaseFolders) {
    for (const FuzzTarget& target : FuzzTargets::all()) {
        EXPECT_TRUE(fs::is_directory(casesFolder() / "corpus" / target.name)) << target.name;
        EXPECT_TRUE(fs::is_directory(casesFolder() / "regressions" / target.name)) << target.name;
    }
}

}  // namespace
}  // namespace fuzz::test
