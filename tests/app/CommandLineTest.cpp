/*
 * Checks how CommandLine::parse reads a list of words, both the lines it takes and the ones it
 * refuses. Each table row becomes one parameterized test. An accepting row pairs its words with a
 * function that edits a default CommandLine into the wanted result, which is then compared with
 * the parsed one. A refusing row pairs its words with text that the error message must contain.
 * The words also give each case its name, so no two rows of one table may produce the same name.
 * Plain tests at the end cover the usage text and the length limit of the launch data.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/CaseName.h"

namespace app::test {
namespace {

using Args = std::vector<std::string>;
using Command = CommandLine::Command;

// A command line as a case name: its words, an empty one as "Empty" ("--frames ''" is
// frames_Empty, apart from a bare "--frames").
std::string argsName(const Args& args) {
    // GoogleTest does not accept an empty case name, which the row without words would otherwise
    // get.
    if (args.empty())
        return "NoArguments";
    std::string name;
    // The separator depends on what name holds so far: the first word gets none and each later one
    // gets an underscore, as in frames_0 for "--frames 0".
    for (const std::string& a : args)
        name += (name.empty() ? "" : "_") + engine::test::caseName(a);
    return name;
}

// A command line, and how the parsed result differs from the defaults.
struct Accepted {
    // The words as parse receives them, without a program name; an empty list is a plain start
    // with the defaults.
    Args args;
    // Edits a CommandLine that starts at its defaults, so a row states just the fields its words
    // change. An option that also altered another compared field would show up as a mismatch.
    std::function<void(CommandLine&)> expect;
};

// GoogleTest prints the row of a failing case through this operator. The quotes keep an empty
// word, or one with spaces inside, recognizable.
std::ostream& operator<<(std::ostream& os, const Accepted& c) {
    for (const auto& a : c.args)
        os << "'" << a << "' ";
    return os;
}

class CommandLineAcceptsTest : public ::testing::TestWithParam<Accepted> {};

// Builds the wanted result and the parsed one separately, then compares them one field at a time.
// A field added to CommandLine is not checked until it gets a line of its own here.
TEST_P(CommandLineAcceptsTest, ReadsWhatWasAskedFor) {
    const Accepted& c = GetParam();
    CommandLine want;
    c.expect(want);
    std::string error;
    const auto line = CommandLine::parse(c.args, error);
    // Has to be an ASSERT: the comparisons below dereference the result, which holds nothing when
    // parse refuses the words.
    ASSERT_TRUE(line.has_value()) << error;
    EXPECT_EQ(line->command, want.command);
    EXPECT_EQ(line->headless, want.headless);
    EXPECT_EQ(line->frames, want.frames);
    EXPECT_EQ(line->dataFolder, want.dataFolder);
    EXPECT_EQ(line->contentFolder, want.contentFolder);
    EXPECT_EQ(line->overrideText, want.overrideText);
    EXPECT_EQ(line->level, want.level);
    EXPECT_EQ(line->resume, want.resume);
    EXPECT_EQ(line->autoplay, want.autoplay);
    EXPECT_EQ(line->scriptFile, want.scriptFile);
    EXPECT_DOUBLE_EQ(line->maxGameTime, want.maxGameTime);
    EXPECT_EQ(line->memoryMB, want.memoryMB);
    EXPECT_EQ(line->refreshRate, want.refreshRate);
    EXPECT_EQ(line->screenshotFile, want.screenshotFile);
    EXPECT_EQ(line->benchFrames, want.benchFrames);
    EXPECT_EQ(line->quality, want.quality);
    EXPECT_EQ(line->touch, want.touch);
    EXPECT_EQ(line->fps, want.fps);
    EXPECT_EQ(line->offline, want.offline);
    EXPECT_EQ(line->launchData, want.launchData);
    EXPECT_EQ(line->developer, want.developer);
    // A call and not a stored field: both objects are asked, so a row does not need to give the
    // answer itself.
    EXPECT_EQ(line->playsGameplay(), want.playsGameplay());
}

// A case's full name is built from these parts, so the first row runs as
// Lines/CommandLineAcceptsTest.ReadsWhatWasAskedFor/NoArguments. A new row needs words whose case
// name is not in the table yet, because GoogleTest stops on duplicate names.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineAcceptsTest,
    ::testing::Values(Accepted{{}, [](CommandLine&) {}},
                      Accepted{
                          {"--screenshot", "/tmp/shot.png", "--bench-frames", "300", "--touch"},
                          [](CommandLine& l) {
                              // The first two options each use up the word after them, while
                              // --touch stands alone.
                              l.screenshotFile = "/tmp/shot.png";
                              l.benchFrames = 300;
                              l.touch = true;
                          }},
                      Accepted{{"--headless", "--data-dir", "/tmp/d", "--frames", "120"},
                               [](CommandLine& l) {
                                   l.headless = true;
                                   l.frames = 120;
                                   l.dataFolder = "/tmp/d";
                               }},
                      Accepted{{"--frames", "0"}, [](CommandLine& l) { l.frames = 0; }},
                      Accepted{{"--quality", "0", "--level", "6"},
                               [](CommandLine& l) {
                                   // 0 is the lowest quality taken and 2, in the next row, the
                                   // highest; the refusing table has -1 and 3, which fixes the
                                   // range from both sides.
                                   l.quality = 0;
                                   l.level = 6;
                               }},
                      Accepted{{"--quality", "2"}, [](CommandLine& l) { l.quality = 2; }},
                      Accepted{{"--fps", "--level", "2"},
                               [](CommandLine& l) {
                                   l.fps = true;
                                   l.level = 2;
                               }},
                      Accepted{{"--content", "c", "--headless"},
                               [](CommandLine& l) {
                                   l.headless = true;
                                   // The relative folder is kept as written. The row creates no
                                   // folder c, since parse is only expected to store the name.
                                   l.contentFolder = "c";
                               }},
                      Accepted{{"data", "show", "--data-dir", "d"},
                               [](CommandLine& l) {
                                   l.command = Command::DataShow;
                                   l.dataFolder = "d";
                               }},
                      Accepted{{"--data-dir", "d", "data", "show"},
                               [](CommandLine& l) {
                                   // The same result as the row before with the option first:
                                   // --data-dir may stand on either side of the command words. A
                                   // play option such as --headless is refused in both positions.
                                   l.command = Command::DataShow;
                                   l.dataFolder = "d";
                               }},
                      Accepted{{"data", "override", R"({"UnlockedLevels":3})", "--data-dir", "d"},
                               [](CommandLine& l) {
                                   l.command = Command::DataOverride;
                                   l.dataFolder = "d";
                                   // The JSON is one word and arrives unchanged, with its braces
                                   // and quotes.
                                   l.overrideText = R"({"UnlockedLevels":3})";
                               }},
                      // The text is checked when the command runs, not here.
                      Accepted{{"data", "override", "not json"},
                               [](CommandLine& l) {
                                   l.command = Command::DataOverride;
                                   l.overrideText = "not json";
                               }},
                      Accepted{{"--headless", "--level", "1"},
                               [](CommandLine& l) {
                                   l.headless = true;
                                   l.level = 1;
                               }},
                      Accepted{{"--headless", "--level", "5", "--resume", "--autoplay"},
                               [](CommandLine& l) {
                                   l.headless = true;
                                   l.level = 5;
                                   // --resume needs a level to go with it; the refusing table has
                                   // it alone and with only --autoplay.
                                   l.resume = true;
                                   l.autoplay = true;
                               }},
                      Accepted{{"--level", "10", "--autoplay", "--max-game-time", "120.5"},
                               [](CommandLine& l) {
                                   l.level = 10;
                                   l.autoplay = true;
                                   // The time limit may have a fraction, unlike --level, where 3.5
                                   // is refused. It is taken here because --autoplay is present;
                                   // without that the option is an error. Level 10 is the upper
                                   // end of 1 to 10.
                                   l.maxGameTime = 120.5;
                               }},
                      // Without a level the scripted player starts at the first scene (headless).
                      Accepted{{"--autoplay"}, [](CommandLine& l) { l.autoplay = true; }},
                      Accepted{{"--script", "walk.txt", "--level", "4"},
                               [](CommandLine& l) {
                                   // A script steers the run in place of the scripted player, so
                                   // it comes without --autoplay; the two together are refused.
                                   l.scriptFile = "walk.txt";
                                   l.level = 4;
                               }},
                      Accepted{{"--memory-mb", "1024", "--refresh-rate", "120"},
                               [](CommandLine& l) {
                                   l.memoryMB = 1024;
                                   l.refreshRate = 120;
                               }},
                      Accepted{{"--headless", "--offline"},
                               [](CommandLine& l) {
                                   l.headless = true;
                                   l.offline = true;
                               }},
                      Accepted{{"--launch-data", "UserClickedOnNotification"},
                               [](CommandLine& l) { l.launchData = "UserClickedOnNotification"; }},
                      // The data is the reminder's, word for word, spaces and all.
                      Accepted{{"--launch-data", "come back & wash"},
                               [](CommandLine& l) { l.launchData = "come back & wash"; }},
                      Accepted{{"--developer"}, [](CommandLine& l) { l.developer = true; }},
                      Accepted{{"--help"}, [](CommandLine& l) { l.command = Command::Help; }},
                      Accepted{{"-h"}, [](CommandLine& l) { l.command = Command::Help; }}),
    [](const auto& info) { return argsName(info.param.args); });

// A command line that parse has to turn away. The text in mentions ties the refusal to its cause,
// so a row does not pass merely because something else in its words was rejected.
struct Refused {
    Args args;
    std::string mentions;  // the error names what was wrong
};

// Prints the words in quotes and then the text looked for, so the row with an empty frame count
// reads '--frames' '' (naming '--frames').
std::ostream& operator<<(std::ostream& os, const Refused& c) {
    for (const auto& a : c.args)
        os << "'" << a << "' ";
    return os << "(naming '" << c.mentions << "')";
}

class CommandLineRefusesTest : public ::testing::TestWithParam<Refused> {};

// Neither check needs the other's result, so both are EXPECTs: if parse wrongly accepts the words,
// the second still runs and prints whatever error holds.
TEST_P(CommandLineRefusesTest, WithAMessageNamingTheProblem) {
    const Refused& c = GetParam();
    std::string error;
    EXPECT_FALSE(CommandLine::parse(c.args, error).has_value());
    // A plain substring search, so the rest of the wording may change freely. How strict a row is
    // depends on its text: "'11'" demands the rejected value in quotes, "--frames" just the
    // option's name.
    EXPECT_NE(error.find(c.mentions), std::string::npos) << "error: " << error;
}

// The rows cover unknown words, missing or empty values, malformed or out-of-range numbers, and
// options that do not go together. "5x" shows that a number must fill the whole word, and the long
// row of nines does not fit in 64 bits. "inf" and "nan" have rows because the standard library's
// floating-point parsing accepts both, so a check for a number alone would let them through.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineRefusesTest,
    ::testing::Values(
        Refused{{"--fast"}, "--fast"}, Refused{{"--headless", "-x"}, "-x"},
        Refused{{"--frames"}, "--frames"}, Refused{{"--frames", "ten"}, "ten"},
        Refused{{"--frames", "-3"}, "-3"}, Refused{{"--frames", "5x"}, "5x"},
        Refused{{"--frames", ""}, "--frames"},
        Refused{{"--frames", "99999999999999999999999"}, "99999999999999999999999"},
        Refused{{"--data-dir"}, "--data-dir"}, Refused{{"--data-dir", ""}, "--data-dir"},
        Refused{{"--content"}, "--content"}, Refused{{"--content", ""}, "--content"},
        Refused{{"play"}, "play"}, Refused{{"data"}, "show"}, Refused{{"data", "list"}, "list"},
        Refused{{"data", "show", "extra"}, "extra"}, Refused{{"data", "override"}, "override"},
        Refused{{"data", "override", "{}", "{}"}, "override"},
        Refused{{"--headless", "data", "show"}, "--headless"},
        Refused{{"data", "show", "--headless"}, "--headless"},
        Refused{{"data", "override", "{}", "--frames", "3"}, "--frames"},
        Refused{{"--level", "0"}, "1 to 10"}, Refused{{"--level", "11"}, "'11'"},
        Refused{{"--level", "-1"}, "'-1'"}, Refused{{"--level", "two"}, "'two'"},
        Refused{{"--level"}, "--level"}, Refused{{"--level", "3.5"}, "'3.5'"},
        Refused{{"--max-game-time", "60"}, "--autoplay"}, Refused{{"--resume"}, "--level N"},
        Refused{{"--autoplay", "--resume"}, "--level N"},
        Refused{{"data", "show", "--resume"}, "play options"},
        Refused{{"--autoplay", "--max-game-time", "0"}, "'0'"},
        Refused{{"--autoplay", "--max-game-time", "inf"}, "'inf'"},
        Refused{{"--autoplay", "--max-game-time", "nan"}, "'nan'"},
        Refused{{"--autoplay", "--script", "s.txt"}, "choose one"},
        Refused{{"--script", ""}, "--script"}, Refused{{"--script"}, "--script"},
        Refused{{"--memory-mb", "0"}, "'0'"}, Refused{{"--memory-mb", "lots"}, "'lots'"},
        Refused{{"--refresh-rate", "1001"}, "'1001'"},
        Refused{{"data", "show", "--level", "2"}, "play options"},
        Refused{{"--screenshot"}, "--screenshot"}, Refused{{"--screenshot", ""}, "--screenshot"},
        Refused{{"--bench-frames", "0"}, "'0'"}, Refused{{"--bench-frames", "many"}, "'many'"},
        Refused{{"--headless", "--screenshot", "a.png"}, "--headless"},
        Refused{{"--headless", "--bench-frames", "10"}, "--headless"},
        Refused{{"--quality", "3"}, "'3'"}, Refused{{"--quality", "-1"}, "'-1'"},
        Refused{{"--quality"}, "--quality"}, Refused{{"--quality", "high"}, "'high'"},
        Refused{{"--headless", "--quality", "1"}, "--headless"},
        Refused{{"--bench-frames", "10", "--quality", "1"}, "picks one"},
        Refused{{"data", "show", "--quality", "1"}, "play options"},
        Refused{{"data", "show", "--touch"}, "play options"},
        Refused{{"data", "show", "--fps"}, "play options"},
        Refused{{"--autoplay", "data", "show"}, "play options"},
        Refused{{"--launch-data"}, "--launch-data"},
        Refused{{"--launch-data", ""}, "--launch-data"},
        Refused{{"--launch-data", "two\nlines"}, "control characters"},
        Refused{{"data", "show", "--offline"}, "play options"},
        Refused{{"data", "show", "--developer"}, "play options"},
        Refused{{"data", "show", "--launch-data", "x"}, "play options"}),
    [](const auto& info) { return argsName(info.param.args); });

TEST(CommandLineTest, UsageNamesEveryCommandAndOption) {
    const std::string usage = CommandLine::usage();
    // The words are listed by hand, so a new option is checked here only after it is added to this
    // list.
    for (const char* word :
         {"data show", "data override", "--headless", "--frames", "--data-dir", "--content",
          "--level", "--autoplay", "--max-game-time", "--script", "--memory-mb", "--refresh-rate",
          "--screenshot", "--bench-frames", "--quality", "--touch", "--fps", "--resume"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

// Tests both sides of the limit: a text of exactly the greatest length is kept whole, and one byte
// more is refused.
TEST(CommandLineTest, LaunchDataIsTakenUpToItsLongestLength) {
    std::string error;
    const std::string longest(CommandLine::kMostLaunchDataBytes, 'x');
    const auto line = CommandLine::parse({"--launch-data", longest}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->launchData, longest);
    EXPECT_FALSE(CommandLine::parse({"--launch-data", longest + "x"}, error));
    // The limit is written out as 1024 here while the lengths above come from the constant, so the
    // two must be kept in step.
    EXPECT_NE(error.find("1 to 1024 bytes"), std::string::npos) << error;
}

}  // namespace
}  // namespace app::test
