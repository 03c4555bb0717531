// Code that belongs to a component fails alone and is logged with the class, the step and the
// object, in one shape for lifecycle steps and routines alike.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Probes.h"
#include "TestRuntime.h"
#include "engine/core/GuardedCall.h"
#include "engine/routine/Waits.h"
#include "engine/services/LogCapture.h"

namespace engine::test {
namespace {

// Does what the case asks in its first per-frame step.
class Failing : public Component {
    // The action gets one run, in the first frame's onUpdate, however many frames the test then
    // runs.
    KORVANE_COMPONENT(Failing)
    std::function<void(Failing&)> act;

  protected:
    void onUpdate() override {
        if (act) {
            // The action is taken out before it runs, so an exception leaving it cannot keep it in
            // place to fail again next frame. A moved-from std::function has no guaranteed state,
            // hence the explicit null.
            auto once = std::move(act);
            act = nullptr;
            once(*this);
        }
    }
};

// Waits a frame first, so the exception arises when the routine is resumed and not inside the
// onUpdate that started it. That is why its log line names "routine" as the step.
Routine failAfterAFrame(void (*fail)()) {
    co_await NextFrame{};
    fail();
}

Routine failInACondition(void (*fail)()) {
    WaitUntil condition{[fail] {
        fail();
        // Gives the lambda its bool result; with a function that throws, this line is not reached.
        return true;
    }};
    co_await std::move(condition);
}

void throwText() {
    throw std::runtime_error("hose burst");
}
// An int does not derive from std::exception, so there is no what() text to log and the line ends
// in "with an unknown exception".
void throwNumber() {
    throw 7;
}

struct FailureCase {
    std::string name;
    std::function<void(Failing&)> act;
    std::string line;
};

TEST(GuardedCallTest, StepAndRoutineFailuresAreLoggedWithClassStepAndObject) {
    const std::vector<FailureCase> cases = {
        {"a step", [](Failing&) { throwText(); }, "Failing.onUpdate on 'Lance' failed: hose burst"},
        {"a step, not an exception class", [](Failing&) { throwNumber(); },
         "Failing.onUpdate on 'Lance' failed with an unknown exception"},
        {"a routine", [](Failing& f) { f.startRoutine(failAfterAFrame(throwText)); },
         "Failing.routine on 'Lance' failed: hose burst"},
        {"a routine, not an exception class",
         [](Failing& f) { f.startRoutine(failAfterAFrame(throwNumber)); },
         "Failing.routine on 'Lance' failed with an unknown exception"},
        {"a routine's wait condition",
         [](Failing& f) { f.startRoutine(failInACondition(throwText)); },
         "Failing.routine on 'Lance' failed: hose burst"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestRuntime rt;
        auto* failing = rt.scene().createObject("Lance").addComponent<Failing>();
        failing->act = c.act;
        // The bystander: it has to get its update in each of the three frames, including the ones
        // where the other component's code throws.
        auto* probe = rt.scene().createObject("P").addComponent<Probe>();
        LogCapture log;
        rt.frames(3);
        // Comparing the whole list, not searching it, also proves that the failure was logged once
        // in three frames and that nothing else was logged.
        EXPECT_EQ(log.lines(), (std::vector<LogEntry>{{LogLevel::Error, c.line}}));
        // Only the failing call ended: the routine is gone, every other step went on.
        EXPECT_EQ(failing->routineCount(), 0u);
        EXPECT_EQ(probe->updates, 3);
        EXPECT_TRUE(failing->isLive());
    }
}

TEST(GuardedCallTest, ACallThatReturnsIsNotLogged) {
    TestRuntime rt;
    auto* failing = rt.scene().createObject("Lance").addComponent<Failing>();
    LogCapture log;
    int calls = 0;
    // The second argument becomes the step part of the log line, as "Failing.callback" below
    // shows.
    guardedCall(*failing, "callback", [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.lines().empty());
    guardedCall(*failing, "callback", [] { throwText(); });
    EXPECT_EQ(log.lines(),
              (std::vector<LogEntry>{
                  {LogLevel::Error, "Failing.callback on 'Lance' failed: hose burst"}}));
}

}  // namespace
}  // namespace engine::test
