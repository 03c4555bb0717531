// A routine that throws ends and is reported; the rest of the set carries on.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "RoutineHarness.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"

namespace engine::test {
namespace {

// Makes routines fail in different ways and checks what reaches the error sink, while healthy
// tickers show that the same pass carries on. A failure may come from the body during start(),
// from the body in a later pass, or from a wait's condition. ErrorSinkCapture swaps the
// process-wide sink for a list of lines and puts the default back when destroyed, so it has to
// exist before the routine fails. The last two tests go round the capture and read stderr instead.
Routine ticker(RoutineHarness* h, std::string name) {
    for (;;) {
        co_await NextFrame{};
        h->note(name);
    }
}

Routine throwsAtOnce() {
    throw std::runtime_error("nozzle missing");
    // Never reached, but it makes the function a coroutine. Without it the exception would leave
    // the call to throwsAtOnce() itself, before start() is entered.
    co_return;
}

Routine throwsOnFrame(RoutineHarness* h, std::int64_t frame, int* destroyed) {
    LifetimeProbe probe(*destroyed);
    for (;;) {
        co_await NextFrame{};
        // Tested before the note, so the throwing frame leaves no line: with frame 2 the log holds
        // only thrower@f1:after.
        if (h->clock.frame == frame) {
            throw std::runtime_error("tank empty");
        }
        h->note("thrower");
    }
}

Routine throwsNonStandard() {
    co_await NextFrame{};
    // An int has no what(), so the report must fall back to a fixed text.
    throw 42;
}

Routine brokenCondition() {
    // The return type is spelled out because a body that only throws would be deduced as void.
    WaitUntil condition{[]() -> bool { throw std::logic_error("condition broke"); }};
    co_await std::move(condition);
}

Routine emptyCondition(RoutineHarness* h) {
    co_await WaitUntil{};
    h->note("not reached");
}

class RoutineErrorTest : public ::testing::Test {
  protected:
    // Declared before the harness, so it is in place first and is destroyed after the harness and
    // its routines.
    ErrorSinkCapture errors;
    RoutineHarness h;
};

TEST_F(RoutineErrorTest, ThrowDuringStartIsReportedAndTheRoutineEnds) {
    const RoutineId id = h.start(throwsAtOnce());
    // The routine is already over when start() returns, yet the caller still gets a non-empty id.
    EXPECT_TRUE(id);
    EXPECT_FALSE(h.set.isRunning(id));
    EXPECT_EQ(h.set.count(), 0u);
    EXPECT_EQ(errors.lines, (std::vector<std::string>{"routine failed: nozzle missing"}));
}

TEST_F(RoutineErrorTest, ThrowLaterEndsOnlyThatRoutineAndDestroysItsFrame) {
    int destroyed = 0;
    h.start(ticker(&h, "before"));
    const RoutineId thrower = h.start(throwsOnFrame(&h, 2, &destroyed));
    h.start(ticker(&h, "after"));
    h.frames(3);
    EXPECT_EQ(errors.lines, (std::vector<std::string>{"routine failed: tank empty"}));
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(h.set.isRunning(thrower));
    EXPECT_EQ(h.set.count(), 2u);
    // The thrower sits between two tickers: at f2 "after" still runs in the same pass, right
    // behind the failure.
    EXPECT_EQ(h.log, (std::vector<std::string>{
                         "before@f1:after", "thrower@f1:after", "after@f1:after", "before@f2:after",
                         "after@f2:after", "before@f3:after", "after@f3:after"}));
}

struct FailureCase {
    const char* name;
    // A plain function pointer, so each test builds its own fresh coroutine; the captureless
    // lambdas below convert to it.
    Routine (*make)(RoutineHarness*);
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FailureCase.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name << ", reported as '" << c.message << "'";
}

const FailureCase kFailureCases[] = {
    {"NonStandardException", [](RoutineHarness*) { return throwsNonStandard(); },
     "routine failed: unknown exception"},
    {"ThrowingCondition", [](RoutineHarness*) { return brokenCondition(); },
     "routine failed: condition broke"},
    {"EmptyCondition", [](RoutineHarness* h) { return emptyCondition(h); },
     "routine failed: WaitUntil needs a condition"},
};

class RoutineFailureKindTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RoutineFailureKindTest, IsReportedWithAClearMessage) {
    ErrorSinkCapture errors;
    RoutineHarness h;
    const RoutineId failing = h.start(GetParam().make(&h));
    const RoutineId healthy = h.start(ticker(&h, "healthy"));
    h.frames(2);
    EXPECT_EQ(errors.lines, (std::vector<std::string>{GetParam().message}));
    EXPECT_FALSE(h.set.isRunning(failing));
    EXPECT_TRUE(h.set.isRunning(healthy));
    EXPECT_EQ(h.log, (std::vector<std::string>{"healthy@f1:after", "healthy@f2:after"}));
}

INSTANTIATE_TEST_SUITE_P(Failures, RoutineFailureKindTest, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoutineErrorSinkTest, DefaultSinkWritesTheLineToStderr) {
    RoutineSet::setErrorSink(nullptr);
    RoutineHarness h;
    ::testing::internal::CaptureStderr();
    h.start(throwsAtOnce());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "routine failed: nozzle missing\n");
}

TEST(RoutineErrorSinkTest, ThrowingSinkFallsBackToStderrAndThePassGoesOn) {
    // Here only for its destructor, which restores the default sink; the next line replaces its
    // callback at once.
    ErrorSinkCapture restoreDefaultAfterwards;
    RoutineSet::setErrorSink([](const std::string&) { throw std::runtime_error("sink broke"); });
    RoutineHarness h;
    int destroyed = 0;
    h.start(throwsOnFrame(&h, 1, &destroyed));
    h.start(ticker(&h, "healthy"));
    ::testing::internal::CaptureStderr();
    h.frame();
    // The routine's own error is printed, not the sink's "sink broke".
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "routine failed: tank empty\n");
    EXPECT_EQ(h.log, (std::vector<std::string>{"healthy@f1:after"}));
    EXPECT_EQ(h.set.count(), 1u);
}

}  // namespace
}  // namespace engine::test
