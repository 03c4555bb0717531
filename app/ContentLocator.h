#pragma once
// Finds the game's content folder. The first of these is used:
//
//   1. the folder given with --content
//   2. the folder in $KORVANE_CONTENT
//   3. the installed content next to the running executable: <exe folder>/<installedContent()>
//      (bin/korvane-wash finds share/korvane-wash/content of the same prefix)
//   4. the source tree the game was built from
//
// A folder named on purpose (1, 2) is taken as it is when it holds a build list, and is an
// error when it does not: it is never passed over for another one. The automatic places (3,
// 4) count only when they hold a build list ("build.json"). When nothing is found the message
// names --content and KORVANE_CONTENT and every folder that was tried.

#include <filesystem>
#include <string>
#include <vector>

namespace app {

class ContentLocator {
  public:
    // The content's place relative to the folder of the installed executable, as the build's
    // install rules lay it out ("../share/korvane-wash/content").
    static std::filesystem::path installedContent();
    static constexpr const char* kBuildListFile = "build.json";

    // One place looked at, and what pointed there.
    struct Candidate {
        std::filesystem::path folder;
        // "--content", "KORVANE_CONTENT", "next to the executable" or "the source tree"
        std::string from;
    };

    struct Result {
        bool found = false;
        std::filesystem::path folder;  // the content folder; when not found, the first tried
        std::vector<Candidate> tried;  // in the order they were looked at
        std::string error;             // when not found: what was tried and how to say where
    };

    // `executable`: the running program's path (empty when unknown); `environment`: the value
    // of KORVANE_CONTENT (empty when unset); `sourceContent`: the source tree's content folder
    // (empty when there is none).
    ContentLocator(std::filesystem::path executable, std::string environment,
                   std::filesystem::path sourceContent);

    // The locator of this process: /proc/self/exe, $KORVANE_CONTENT and the source tree the
    // game was built from.
    static ContentLocator forThisProcess();
    // The running program's path from /proc/self/exe; empty when it cannot be read.
    static std::filesystem::path runningExecutable();

    // `option`: the --content folder (empty when not given).
    Result locate(const std::filesystem::path& option) const;

  private:
    std::filesystem::path executable_;
    std::string environment_;
    std::filesystem::path sourceContent_;
};

}  // namespace app
