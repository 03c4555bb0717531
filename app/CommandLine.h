#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the user asked for on the command line.
struct CommandLine {
    enum class Command { Play, DataShow, DataOverride, Help };

    Command command = Command::Play;
    bool headless = false;
    std::optional<long long> frames;      // end after this many frames
    std::filesystem::path dataFolder;     // empty: the platform's data folder
    std::filesystem::path contentFolder;  // empty: found automatically
    std::string overrideText;             // for data override

    // Playing: the level to start in the gameplay scene (one-based, 1..10), and how input
    // arrives: from a script of timed events, or from the scripted player.
    std::optional<int> level;
    // With a level: start it from its saved state (where it was left) rather than afresh.
    bool resume = false;
    std::filesystem::path scriptFile;
    bool autoplay = false;
    // The scripted player gives up after this much game time.
    double maxGameTime = kDefaultMaxGameTime;
    // Device capabilities in place of the machine's, for tests and profile checks.
    std::optional<int> memoryMB;
    std::optional<int> refreshRate;
    // The window: a PNG of the last frame, a frame-time benchmark of N frames per quality
    // level, and the pointer acting as a finger.
    std::filesystem::path screenshotFile;
    std::optional<long long> benchFrames;
    // The window: the quality level to draw at (0 to kHighestQuality) whatever the device
    // profile and the menus set.
    std::optional<int> quality;
    bool touch = false;
    // The frame-time overlay along the top of the screen, for development.
    bool fps = false;
    // The internet counts as unreachable whatever the system's network says.
    bool offline = false;
    bool developer = false;
    // The custom data of the reminder that started the game (a reminder's "Play" action
    // passes it); empty: started some other way.
    std::string launchData;

    static constexpr int kLevelCount = 10;
    static constexpr int kHighestQuality = 2;
    static constexpr double kDefaultMaxGameTime = 15.0 * 60.0;
    // The largest values the numeric options take: far beyond any real run, and small
    // enough that frame counts derived from them stay exact integers.
    static constexpr long long kMostFrames = 1'000'000'000'000LL;  // ~530 years at 60 fps
    static constexpr double kMostGameTime = 1'000'000.0;           // seconds, ~11.6 days
    static constexpr long long kMostBenchFrames = 1'000'000;
    // Launch data is a short token a reminder carries, never a document.
    static constexpr std::size_t kMostLaunchDataBytes = 1024;

    // Whether this run plays the gameplay scene rather than the first scene of the build list.
    // The headless game goes there for a level only: its scripted player without a level
    // starts at the first scene and clicks through the menus.
    bool playsGameplay() const { return level.has_value() || autoplay; }

    // Parses argv; on a mistake returns nothing and sets error to a message for the user.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args,
                                            std::string& error);
    static std::string usage();
};

}  // namespace app
