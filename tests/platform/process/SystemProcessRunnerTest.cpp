/*
 * Runs small system programs through the real process runner to check the exit status it returns
 * and how it reports a program it cannot start.
 */
#include "platform/process/SystemProcessRunner.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/services/LogCapture.h"

namespace platform {
namespace {

struct RunCase {
    const char* label;
    ArgumentVector arguments;
    // The status is optional because the runner gives no value, not a number, when the program
    // could not be started.
    std::optional<int> status;
};

// Only the system's own tiny programs, which touch nothing.
TEST(SystemProcessRunnerTest, RunGivesTheProgramsExitStatus) {
    // With a shell in between, `a;b` would be split at the semicolon and `$(x)` would be run.
    // Passed as they are, the first comparison is equal (0) and the second is not (1).
    const std::vector<RunCase> cases = {
        {"true", {"true"}, 0},
        {"false", {"false"}, 1},
        {"test with arguments that hold shell characters", {"test", "a;b", "=", "a;b"}, 0},
        {"test told apart", {"test", "$(x)", "=", "y"}, 1},
    };
    SystemProcessRunner runner;
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(runner.run(c.arguments), c.status);
    }
}

TEST(SystemProcessRunnerTest, AProgramThatIsNotThereIsAnErrorNotACrash) {
    engine::LogCapture capture;
    SystemProcessRunner runner;
    EXPECT_EQ(runner.run({"korvane-no-such-program"}), std::nullopt);
    EXPECT_FALSE(runner.start({"korvane-no-such-program"}));
    // An empty list names no program, so it is refused too.
    EXPECT_FALSE(runner.start({}));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "korvane-no-such-program"));
}

}  // namespace
}  // namespace platform
