/*
 * Turns the argument list into a CommandLine in two steps. A loop first reads the arguments from
 * left to right, checks each option's value on its own and sets the other words aside; then those
 * words choose between playing and a data command, and the options are checked against each other.
 * Checks between options wait until the loop is over, so the order in which they are typed does
 * not matter. The first mistake found ends the parse with a message in error and no CommandLine,
 * so a caller does not get a half-filled one.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" leaves ptr short of end and is refused. Empty text and numbers too large for long long
// come back as an error code. out may be written even on failure ("12x" leaves 12 there), so read
// it only after true.
bool parseCount(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && out >= 0;
}

// from_chars also reads "inf" and "nan" as doubles, hence the isfinite test. Exponents work: "1e3"
// gives 1000. Zero is refused, unlike in parseCount.
bool parseSeconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && std::isfinite(out) && out > 0.0;
}

// The length is counted in bytes, not characters: 1024 bytes pass and 1025 do not. Tabs and line
// breaks count as control characters.
bool validLaunchData(const std::string& text) {
    if (text.empty() || text.size() > CommandLine::kMostLaunchDataBytes)
        return false;
    for (const char c : text) {
        // Plain char may be signed: the UTF-8 byte 0xC3 would then be -61, fall below 0x20 and be
        // refused as a control character.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            return false;
    }
    return true;
}

}  // namespace

// The limits in this text are typed by hand, so a change to kLevelCount (1-10), kHighestQuality
// (2) or kDefaultMaxGameTime (15 * 60 = 900) needs the same change here.
std::string CommandLine::usage() {
    return "usage:\n"
           "  korvane-wash [--headless] [--frames N] [--data-dir DIR] [--content DIR]\n"
           "               [--level N [--resume]] [--autoplay [--max-game-time S]]\n"
           "               [--script FILE]\n"
           "               [--memory-mb MB] [--refresh-rate HZ]\n"
           "               [--screenshot FILE] [--bench-frames N] [--quality Q] [--touch] [--fps]\n"
           "               [--offline] [--launch-data TEXT] [--developer]\n"
           "  korvane-wash data show [--data-dir DIR]\n"
           "  korvane-wash data override 'JSON' [--data-dir DIR]\n"
           "options:\n"
           "  --headless       run without a window, at a fixed 1/60 s per frame\n"
           "  --frames N       stop after N frames\n"
           "  --data-dir DIR   where saved data lives (default: $XDG_DATA_HOME/korvane-wash);\n"
           "                   the temporary cache then goes to DIR/cache\n"
           "  --content DIR    the game's content folder (default: $KORVANE_CONTENT, else the\n"
           "                   installed one, ../share/korvane-wash/content from the\n"
           "                   executable, else the source tree's)\n"
           "  --level N        play level N (1-10) in the gameplay scene, afresh: a saved state "
           "of\n"
           "                   the level is discarded\n"
           "  --resume         with --level: start the level where it was left (its saved\n"
           "                   state), or afresh when it has none\n"
           "  --autoplay       a scripted player washes the level until it is complete\n"
           "                   (exit 0), or gives up when the game-time bound passes (exit 1);\n"
           "                   without --level it starts at the first scene, clicks through\n"
           "                   the menus to level 1, plays it, clicks Next and plays level 2\n"
           "  --max-game-time S  the scripted player's bound in game seconds (default 900)\n"
           "  --script FILE    feed timed input events from FILE (see docs/INPUT_SCRIPTS.md)\n"
           "  --memory-mb MB   pretend the device has this much memory\n"
           "  --refresh-rate HZ  pretend the screen refreshes this often\n"
           "  --screenshot FILE  write a PNG of the last frame (window only)\n"
           "  --bench-frames N   time N frames of each quality level while the scripted player\n"
           "                   sprays, and print the frame-time percentiles (window only)\n"
           "  --quality Q      draw at quality level Q (0 lowest, 2 highest) whatever the\n"
           "                   device's profile (window only)\n"
           "  --touch          the pointer acts as a finger; the mouse is never captured\n"
           "  --fps            show the frame time and frame rate along the top of the screen\n"
           "  --offline        the internet counts as unreachable, whatever the network says\n"
           "  --launch-data TEXT  the custom data of the reminder that started the game\n"
           "  --developer      the main menu's settings offer the developers' ad test panel\n"
           "  --help           show this text\n";
}

// args must begin with the first real argument, because a program name in front would be taken for
// a command word. error is left untouched when parsing succeeds.
std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine line;
    std::vector<std::string> positional;
    // line.maxGameTime holds its default when the option is absent, so the number cannot tell
    // whether the user gave it; an explicit 900 looks the same.
    bool maxGameTimeGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Fetches the value of the option at i, or sets error and returns null when the option is
        // the last argument. The next argument is taken whatever it looks like, so a value may
        // begin with a dash: "--frames -5" reaches parseCount and is refused there, not as an
        // unknown option.
        auto value = [&](const char* option) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(option) + " needs a value";
                return nullptr;
            }
            // Moving i here makes the loop skip the value, which would otherwise be read as an
            // argument of its own.
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            // Help ends the parse at once, so later arguments and the checks between options are
            // skipped. A mistake further left still wins: "--bogus --help" is an error, "--help
            // --bogus" shows the help.
            line.command = Command::Help;
            return line;
        } else if (a == "--headless") {
            line.headless = true;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            if (!v)
                return std::nullopt;
            long long n = 0;
            if (!parseCount(*v, n) || n > kMostFrames) {
                error = "--frames needs a whole number of frames from 0 to " +
                        std::to_string(kMostFrames) + ", not '" + *v + "'";
                return std::nullopt;
            }
            // Zero is a legal count; the optional keeps "--frames 0" apart from no --frames at
            // all.
            line.frames = n;
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v)
                return std::nullopt;
            // An empty path in dataFolder stands for "not given", so an empty value has to be
            // refused here or it would quietly select the default folder.
            if (v->empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            line.dataFolder = *v;
        } else if (a == "--content") {
            const std::string* v = value("--content");
            if (!v)
                return std::nullopt;
            if (v->empty()) {
                error = "--content needs a folder";
                return std::nullopt;
            }
            line.contentFolder = *v;
        } else if (a == "--level") {
            const std::string* v = value("--level");
            if (!v)
                return std::nullopt;
            long long n = 0;
            // parseCount lets 0 through, so the lower bound is tested here. The upper bound also
            // makes the cast to int below lossless.
            if (!parseCount(*v, n) || n < 1 || n > kLevelCount) {
                error = "--level needs a level number from 1 to " + std::to_string(kLevelCount) +
                        ", not '" + *v + "'";
                return std::nullopt;
            }
            line.level = static_cast<int>(n);
        } else if (a == "--resume") {
            line.resume = true;
        } else if (a == "--autoplay") {
            line.autoplay = true;
        } else if (a == "--max-game-time") {
            const std::string* v = value("--max-game-time");
            if (!v)
                return std::nullopt;
            // The number is parsed straight into line, even one that is then refused; that does no
            // harm because the refusal drops the whole line.
            if (!parseSeconds(*v, line.maxGameTime) || line.maxGameTime > kMostGameTime) {
                error = "--max-game-time needs a positive number of seconds up to " +
                        std::to_string(static_cast<long long>(kMostGameTime)) + ", not '" + *v +
                        "'";
                return std::nullopt;
            }
            maxGameTimeGiven = true;
        } else if (a == "--script") {
            const std::string* v = value("--script");
            if (!v)
                return std::nullopt;
            if (v->empty()) {
                error = "--script needs a file";
                return std::nullopt;
            }
            line.scriptFile = *v;
        } else if (a == "--memory-mb" || a == "--refresh-rate") {
            // a still names the option after this call: it refers to the element chosen at the top
            // of the loop, while value() only moves i on.
            const std::string* v = value(a.c_str());
            if (!v)
                return std::nullopt;
            long long n = 0;
            // 1 << 30 is 1073741824, which still fits a 32-bit int, so neither option can overflow
            // in the cast that stores it.
            const long long most = a == "--memory-mb" ? 1LL << 30 : 1000;
            if (!parseCount(*v, n) || n < 1 || n > most) {
                error = a + " needs a whole number from 1 to " + std::to_string(most) + ", not '" +
                        *v + "'";
                return std::nullopt;
            }
            (a == "--memory-mb" ? line.memoryMB : line.refreshRate) = static_cast<int>(n);
        } else if (a == "--screenshot") {
            const std::string* v = value("--screenshot");
            if (!v)
                return std::nullopt;
            if (v->empty()) {
                error = "--screenshot needs a file";
                return std::nullopt;
            }
            line.screenshotFile = *v;
        } else if (a == "--bench-frames") {
            const std::string* v = value("--bench-frames");
            if (!v)
                return std::nullopt;
            long long n = 0;
            // At least one frame is required, as FrameBenchmark would count a target of zero as
            // reached before the first frame.
            if (!parseCount(*v, n) || n < 1 || n > kMostBenchFrames) {
                error = "--bench-frames needs a whole number of frames from 1 to " +
                        std::to_string(kMostBenchFrames) + ", not '" + *v + "'";
                return std::nullopt;
            }
            line.benchFrames = n;
        } else if (a == "--quality") {
            const std::string* v = value("--quality");
            if (!v)
                return std::nullopt;
            long long n = 0;
            if (!parseCount(*v, n) || n > kHighestQuality) {
                error = "--quality needs a level from 0 to " + std::to_string(kHighestQuality) +
                        ", not '" + *v + "'";
                return std::nullopt;
            }
            line.quality = static_cast<int>(n);
        } else if (a == "--touch") {
            line.touch = true;
        } else if (a == "--fps") {
            line.fps = true;
        } else if (a == "--offline") {
            line.offline = true;
        } else if (a == "--developer") {
            line.developer = true;
        } else if (a == "--launch-data") {
            const std::string* v = value("--launch-data");
            if (!v)
                return std::nullopt;
            if (!validLaunchData(*v)) {
                error = "--launch-data needs a text of 1 to " +
                        std::to_string(kMostLaunchDataBytes) + " bytes without control characters";
                return std::nullopt;
            }
            line.launchData = *v;
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            // A lone "-" and an empty argument do not come here; they are kept as positional
            // words.
            error = "unknown option '" + a + "'";
            return std::nullopt;
        } else {
            // Gathering the words rather than acting on them lets options stand anywhere:
            // "--data-dir D data show" means the same as "data show --data-dir D".
            positional.push_back(a);
        }
    }

    // Without positional words the run is a game, and command keeps its default, Play. The checks
    // in this block apply to playing; data commands have a single check of their own at the end.
    if (positional.empty()) {
        if (line.autoplay && !line.scriptFile.empty()) {
            error = "--autoplay and --script both drive the input; choose one";
            return std::nullopt;
        }
        if (line.resume && !line.level) {
            error = "--resume needs --level N: the level to resume";
            return std::nullopt;
        }
        if (maxGameTimeGiven && !line.autoplay) {
            error = "--max-game-time only applies with --autoplay";
            return std::nullopt;
        }
        // benchFrames and quality are tested for being given, not for their value, so "--quality
        // 0" with --headless is refused too.
        if (line.headless && (!line.screenshotFile.empty() || line.benchFrames || line.quality)) {
            error =
                "--screenshot, --bench-frames and --quality draw frames, which --headless "
                "does not";
            return std::nullopt;
        }
        if (line.benchFrames && line.quality) {
            error = "--bench-frames times every quality level; --quality picks one";
            return std::nullopt;
        }
        return line;
    }
    if (positional[0] != "data") {
        error = "unknown command '" + positional[0] + "'";
        return std::nullopt;
    }
    // Must come before the tests below, which read positional[1].
    if (positional.size() < 2) {
        error = "data needs 'show' or 'override'";
        return std::nullopt;
    }
    // The two complete forms are tested first, so the later branches with the same names are
    // reached only when the number of words is wrong.
    if (positional[1] == "show" && positional.size() == 2) {
        line.command = Command::DataShow;
    } else if (positional[1] == "override" && positional.size() == 3) {
        line.command = Command::DataOverride;
        // The text is stored unread; runDataCommand checks the JSON. It has to arrive as one
        // argument, since a shell that splits it at a space makes four or more words, and the next
        // branch refuses them.
        line.overrideText = positional[2];
    } else if (positional[1] == "override") {
        error = "data override needs exactly one JSON text, e.g. '{\"UnlockedLevels\":3}'";
        return std::nullopt;
    } else if (positional[1] == "show") {
        // positional[2] exists here: fewer than two words were refused above, and exactly two were
        // accepted as a complete "show".
        error = "data show takes no more arguments, got '" + positional[2] + "'";
        return std::nullopt;
    } else {
        error = "unknown data command '" + positional[1] + "' (show, override)";
        return std::nullopt;
    }
    // Lists the options a data command refuses; --data-dir and --content are left out and so are
    // accepted. Optionals count as soon as they are given, so "--frames 0" is refused as well. A
    // new play option has to be added here, or data commands will silently ignore it.
    if (line.headless || line.frames || line.level || line.resume || line.autoplay ||
        maxGameTimeGiven || !line.scriptFile.empty() || line.memoryMB || line.refreshRate ||
        !line.screenshotFile.empty() || line.benchFrames || line.quality || line.touch ||
        line.fps || line.offline || !line.launchData.empty() || line.developer) {
        error = "--headless, --frames and the play options do not apply to data commands";
        return std::nullopt;
    }
    return line;
}

}  // namespace app
