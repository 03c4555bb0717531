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

    // Parses argv; on a mistake returns nothing and sets error to a message for the user.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args,
                                            std::string& error);
    static std::string usage();
};

}  // namespace app
