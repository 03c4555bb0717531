#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app::test {
namespace {

using Args = std::vector<std::string>;
using Command = CommandLine::Command;

// A command line, and how the parsed result differs from the defaults.
struct Accepted {
    Args args;
    std::function<void(CommandLine&)> expect;
};

std::ostream& operator<<(std::ostream& os, const Accepted& c) {
    for (const auto& a : c.args)
        os << "'" << a << "' ";
    return os;
}

class CommandLineAcceptsTest : public ::testing::TestWithParam<Accepted> {};

TEST_P(CommandLineAcceptsTest, ReadsWhatWasAskedFor) {
    const Accepted& c = GetParam();
    CommandLine want;
    c.expect(want);
    std::string error;
    const auto line = CommandLine::parse(c.args, error);
    ASSERT_TRUE(line.has_value()) << error;
    EXPECT_EQ(line->command, want.command);
    EXPECT_EQ(line->headless, want.headless);
    EXPECT_EQ(line->frames, want.frames);
    EXPECT_EQ(line->dataFolder, want.dataFolder);
    EXPECT_EQ(line->contentFolder, want.contentFolder);
    EXPECT_EQ(line->overrideText, want.overrideText);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineAcceptsTest,
    ::testing::Values(Accepted{{}, [](CommandLine&) {}},
                      Accepted{{"--headless", "--data-dir", "/tmp/d", "--frames", "120"},
                               [](CommandLine& l) {
                                   l.headless = true;
                                   l.frames = 120;
                                   l.dataFolder = "/tmp/d";
                               }},
                      Accepted{{"--frames", "0"}, [](CommandLine& l) { l.frames = 0; }},
                      Accepted{{"--content", "c", "--headless"},
                               [](CommandLine& l) {
                                   l.headless = true;
                                   l.contentFolder = "c";
                               }},
                      Accepted{{"data", "show", "--data-dir", "d"},
                               [](CommandLine& l) {
                                   l.command = Command::DataShow;
                                   l.dataFolder = "d";
                               }},
                      Accepted{{"--data-dir", "d", "data", "show"},
                               [](CommandLine& l) {
                                   l.command = Command::DataShow;
                                   l.dataFolder = "d";
                               }},
                      Accepted{{"data", "override", R"({"UnlockedLevels":3})", "--data-dir", "d"},
                               [](CommandLine& l) {
                                   l.command = Command::DataOverride;
                                   l.dataFolder = "d";
                                   l.overrideText = R"({"UnlockedLevels":3})";
                               }},
                      // The text is checked when the command runs, not here.
                      Accepted{{"data", "override", "not json"},
                               [](CommandLine& l) {
                                   l.command = Command::DataOverride;
                                   l.overrideText = "not json";
                               }},
                      Accepted{{"--help"}, [](CommandLine& l) { l.command = Command::Help; }},
                      Accepted{{"-h"}, [](CommandLine& l) { l.command = Command::Help; }}));

struct Refused {
    Args args;
    std::string mentions;  // the error names what was wrong
};

std::ostream& operator<<(std::ostream& os, const Refused& c) {
    for (const auto& a : c.args)
        os << "'" << a << "' ";
    return os;
}

class CommandLineRefusesTest : public ::testing::TestWithParam<Refused> {};

TEST_P(CommandLineRefusesTest, WithAMessageNamingTheProblem) {
    const Refused& c = GetParam();
    std::string error;
    EXPECT_FALSE(CommandLine::parse(c.args, error).has_value());
    EXPECT_NE(error.find(c.mentions), std::string::npos) << "error: " << error;
}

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
        Refused{{"data", "override", "{}", "--frames", "3"}, "--frames"}));

TEST(CommandLineTest, UsageNamesEveryCommandAndOption) {
    const std::string usage = CommandLine::usage();
    for (const char* word :
         {"data show", "data override", "--headless", "--frames", "--data-dir", "--content"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace app::test
