/*
 * Checks the guard that runs an operation, stops it at the first exception and returns whether it
 * ran through. A failure becomes one text, the context followed by the exception's message, which
 * appears in the runtime's report list, in the log as a warning and in the reports of
 * GeneralScript.
 */
#include "game/ads/FailureGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services/LogCapture.h"
#include "game/engagement/GeneralScript.h"
#include "tests/engine/core/TestRuntime.h"

using namespace game;

namespace {

TEST(FailureGuardTest, AFailureEndsTheRestOfTheOperationAndIsReportedWithItsContext) {
    engine::test::TestRuntime runtime;
    engine::LogCapture log;
    std::vector<int> steps;
    const bool finished = FailureGuard::Run(runtime.rt(), FailureGuard::kFunctionNotSet, [&] {
        // The steps on both sides of the throw show where the operation ended: only the first may
        // be recorded.
        steps.push_back(1);
        throw std::runtime_error("no network adapter");
        steps.push_back(2);
    });
    EXPECT_FALSE(finished);
    EXPECT_EQ(steps, std::vector<int>{1});
    ASSERT_EQ(FailureGuard::Reports(runtime.rt()).size(), 1u);
    EXPECT_EQ(FailureGuard::Reports(runtime.rt())[0], "function not set: no network adapter");
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "function not set: no network adapter"));
}

TEST(FailureGuardTest, AMissingObjectIsReportedThroughTheGuard) {
    engine::test::TestRuntime runtime;
    // Missing() throws a message built from the given name, so it ends the operation like any
    // other failure and needs a surrounding Run() to be reported.
    const bool finished = FailureGuard::Run(
        runtime.rt(), "share", [] { FailureGuard::Missing("GeneralScript.instance"); });
    EXPECT_FALSE(finished);
    ASSERT_EQ(FailureGuard::Reports(runtime.rt()).size(), 1u);
    EXPECT_EQ(FailureGuard::Reports(runtime.rt())[0], "share: GeneralScript.instance is missing");
}

TEST(FailureGuardTest, TheErrorReporterReceivesTheMessageAndTheContext) {
    engine::test::TestRuntime runtime;
    engine::LogCapture log;
    FailureGuard::Run(runtime.rt(), "PopupHandler_RZ : RateUs()",
                      [] { throw std::runtime_error("no store"); });
    EXPECT_EQ(GeneralScript::Reports(runtime.rt()),
              std::vector<std::string>{"PopupHandler_RZ : RateUs(): no store"});
    // Passing the failure on to the error reporter must not log it a second time.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);
}

TEST(FailureGuardTest, AnOperationThatRunsThroughReportsNothing) {
    engine::test::TestRuntime runtime;
    int ran = 0;
    EXPECT_TRUE(FailureGuard::Run(runtime.rt(), FailureGuard::kFunctionNotSet, [&] { ++ran; }));
    // The operation is called exactly once.
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(FailureGuard::Reports(runtime.rt()).empty());
}

}  // namespace
