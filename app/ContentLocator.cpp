/*
 * Searches a short list of places for a folder that holds the build list. forThisProcess() gathers
 * the process's own paths once, and locate() tries them in order, noting each place in
 * Result::tried before looking at it. Both the folder and the error message are then made from
 * that list.
 */
#include "app/ContentLocator.h"

#include <cstdlib>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

namespace {

// With the error_code overload a missing or unreadable folder counts as "no" instead of throwing,
// so the search can go on.
bool holdsBuildList(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / ContentLocator::kBuildListFile, ec);
}

std::string describeTried(const std::vector<ContentLocator::Candidate>& tried) {
    std::string text;
    for (const auto& candidate : tried) {
        text += text.empty() ? "" : ", ";
        text += "'" + candidate.folder.string() + "' (" + candidate.from + ")";
    }
    return text;
}

}  // namespace

ContentLocator::ContentLocator(fs::path executable, std::string environment, fs::path sourceContent)
    : executable_(std::move(executable)),
      environment_(std::move(environment)),
      sourceContent_(std::move(sourceContent)) {}

fs::path ContentLocator::installedContent() {
    return KORVANE_INSTALLED_CONTENT;
}

ContentLocator ContentLocator::forThisProcess() {
    const char* env = std::getenv("KORVANE_CONTENT");
    // getenv returns null for an unset variable, which a std::string cannot be built from. Unset
    // and empty thus become the same, and locate() skips both.
    return ContentLocator(runningExecutable(), env ? env : "", KORVANE_SOURCE_CONTENT);
}

fs::path ContentLocator::runningExecutable() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

ContentLocator::Result ContentLocator::locate(const fs::path& option) const {
    Result result;
    // Push the candidate before calling this with true: the found folder is read from
    // tried.back().
    auto finish = [&](bool found) {
        result.found = found;
        if (found) {
            result.folder = result.tried.back().folder;
            return result;
        }
        // A folder is given even on failure, because makeRuntime uses it when no build list is
        // wanted.
        result.folder = result.tried.empty() ? fs::path() : result.tried.front().folder;
        result.error =
            "no game content (a folder with " + std::string(kBuildListFile) + ") found; tried " +
            (result.tried.empty() ? std::string("no folder") : describeTried(result.tried)) +
            "; say where it is with --content DIR or the environment variable "
            "KORVANE_CONTENT";
        return result;
    };

    // A folder named on purpose is the one: no other place stands in for it.
    if (!option.empty()) {
        result.tried.push_back({option, "--content"});
        return finish(holdsBuildList(option));
    }
    if (!environment_.empty()) {
        result.tried.push_back({environment_, "KORVANE_CONTENT"});
        return finish(holdsBuildList(environment_));
    }
    if (!executable_.empty()) {
        // The path is worked out as text: /opt/bin/korvane-wash gives
        // /opt/bin/../share/korvane-wash/content, then /opt/share/korvane-wash/content.
        const fs::path installed =
            (executable_.parent_path() / installedContent()).lexically_normal();
        result.tried.push_back({installed, "next to the executable"});
        if (holdsBuildList(installed))
            return finish(true);
    }
    if (!sourceContent_.empty()) {
        result.tried.push_back({sourceContent_, "the source tree"});
        if (holdsBuildList(sourceContent_))
            return finish(true);
    }
    return finish(false);
}

}  // namespace app
