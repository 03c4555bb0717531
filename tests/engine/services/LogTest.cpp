/*
 * Checks the process-wide log from both ends: what reaches the console and what reaches subscribed
 * listeners. A test subscribes a lambda, or opens a LogCapture, sends lines through Log::get() and
 * then compares what arrived. The log and its two switches, enabled and console output, are shared
 * by the tests, so the fixture turns both on again after each one. Listeners live as long as the
 * token that subscribe() returns, which is why the tokens are kept in local variables and end with
 * the test body.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/services/Log.h"
#include "engine/services/LogCapture.h"

namespace engine {
namespace {

// Every test leaves the process-wide log as it found it.
class LogTest : public ::testing::Test {
  protected:
    // Runs after the test body, also when an ASSERT ended it early, so a test may switch the
    // console off and simply return. Without this the tests that follow would find a silent log.
    void TearDown() override {
        Log::get().setEnabled(true);
        Log::get().setConsoleOutput(true);
    }
};

TEST_F(LogTest, ConsoleGetsPrefixesAndListenersGetTheExactMessage) {
    std::vector<LogEntry> heard;
    // The token is declared after the vector, so it is destroyed first and the listener can never
    // write to a dead vector.
    auto subscription = Log::get().subscribe([&](LogLevel level, const std::string& text) {
        heard.push_back({level, text});
    });

    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Log::get().info("hello");
    Log::get().warning("low water");
    Log::get().error("pump broke");
    // write() with a level takes the same route as the named calls: it gets the "warning: " prefix
    // on stderr, and the listener hears the bare text.
    Log::get().write(LogLevel::Warning, "via write");
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(out, "hello\n");
    EXPECT_EQ(err, "warning: low water\nerror: pump broke\nwarning: via write\n");
    const std::vector<LogEntry> expected{{LogLevel::Info, "hello"},
                                         {LogLevel::Warning, "low water"},
                                         {LogLevel::Error, "pump broke"},
                                         {LogLevel::Warning, "via write"}};
    EXPECT_EQ(heard, expected);
}

TEST_F(LogTest, ConsoleOffStillDeliversAndDisabledDoesNothingAtAll) {
    int delivered = 0;
    auto subscription = Log::get().subscribe([&](LogLevel, const std::string&) { ++delivered; });

    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Log::get().setConsoleOutput(false);
    Log::get().info("quiet");
    Log::get().error("quiet error");
    // The console goes back on before the log is disabled, so the silence of the next two lines is
    // due to setEnabled(false) alone. Of the four lines, the two sent with the console off are
    // delivered and the two sent while disabled are not, hence 2.
    Log::get().setConsoleOutput(true);
    Log::get().setEnabled(false);
    Log::get().info("gone");
    Log::get().error("gone too");
    Log::get().setEnabled(true);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(delivered, 2);
}

TEST_F(LogTest, SubscriptionEndsWithItsTokenAndMovesKeepOneListener) {
    Log::get().setConsoleOutput(false);
    int calls = 0;
    auto listener = [&](LogLevel, const std::string&) { ++calls; };

    // Held in an optional so that the moved-from token can be destroyed on demand while the token
    // it was moved into lives on.
    std::optional<LogSubscription> first(Log::get().subscribe(listener));
    Log::get().info("a");
    EXPECT_EQ(calls, 1);

    LogSubscription moved = std::move(*first);
    first.reset();  // the moved-from token must not take the listener with it
    EXPECT_TRUE(moved.active());
    Log::get().info("b");
    EXPECT_EQ(calls, 2);

    // Assigning over an active token drops its old listener.
    int otherCalls = 0;
    moved = Log::get().subscribe([&](LogLevel, const std::string&) { ++otherCalls; });
    Log::get().info("c");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(otherCalls, 1);

    moved.reset();
    EXPECT_FALSE(moved.active());
    Log::get().info("d");
    EXPECT_EQ(otherCalls, 1);

    EXPECT_FALSE(Log::get().subscribe(nullptr).active());
    Log::get().info("an empty listener is never called");
}

TEST_F(LogTest, ListenersMaySubscribeAndUnsubscribeDuringDelivery) {
    Log::get().setConsoleOutput(false);
    std::vector<std::string> order;
    // The tokens exist before the lambdas because the first lambda captures them by reference and
    // resets or assigns them while it runs.
    LogSubscription self;
    LogSubscription victim;
    LogSubscription late;

    // The first listener removes itself and the listener after it, and adds a new one.
    self = Log::get().subscribe([&](LogLevel, const std::string& text) {
        order.push_back("self:" + text);
        self.reset();
        victim.reset();
        late = Log::get().subscribe(
            [&](LogLevel, const std::string& lateText) { order.push_back("late:" + lateText); });
    });
    victim = Log::get().subscribe(
        [&](LogLevel, const std::string& text) { order.push_back("victim:" + text); });

    // While "one" is delivered, self removes victim before its turn comes and adds late, which
    // must not hear the line in progress. So "one" yields "self:one" alone, and "two" reaches late
    // alone.
    Log::get().info("one");
    Log::get().info("two");
    const std::vector<std::string> expected{"self:one", "late:two"};
    EXPECT_EQ(order, expected);
}

TEST_F(LogTest, ListenerThatLogsDoesNotRecurseForever) {
    Log::get().setConsoleOutput(false);
    int calls = 0;
    auto echo = Log::get().subscribe([&](LogLevel, const std::string& text) {
        ++calls;
        // Logging from inside a delivery calls this same listener again. The checks below leave
        // the exact depth open and ask for 2 to 99 calls.
        Log::get().info("echo of " + text);
    });
    Log::get().info("start");
    EXPECT_GT(calls, 1);    // nested lines are delivered...
    EXPECT_LT(calls, 100);  // ...up to a bounded depth
}

TEST_F(LogTest, WorkerThreadsMayLogWhileMainThreadSubscribes) {
    Log::get().setConsoleOutput(false);
    std::atomic<bool> stop{false};
    std::atomic<bool> calledAfterReset{false};
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i) {
        workers.emplace_back([&] {
            // The line limit ends a worker even if stop is set late, so the test cannot run
            // without end.
            for (int n = 0; !stop.load() && n < 200000; ++n) {
                Log::get().info("worker line");
            }
        });
    }
    for (int round = 0; round < 300; ++round) {
        // Each round has its own flag, and the lambda shares ownership of it, so a call that came
        // too late would still read live memory and be noticed.
        auto reset = std::make_shared<std::atomic<bool>>(false);
        auto subscription = Log::get().subscribe([&, reset](LogLevel, const std::string&) {
            if (reset->load()) {
                calledAfterReset = true;
            }
        });
        // The order matters: the flag is set after reset() has returned. A worker still inside the
        // listener at that point could read true, so the test passes reliably only if reset()
        // waits for calls in progress.
        subscription.reset();
        reset->store(true);  // from here on the listener must never run
    }
    stop = true;
    for (auto& worker : workers) {
        worker.join();
    }
    EXPECT_FALSE(calledAfterReset.load());
}

TEST_F(LogTest, CaptureCollectsSilencesTheConsoleAndRestoresIt) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    {
        LogCapture outer;
        EXPECT_FALSE(Log::get().consoleOutput());
        Log::get().info("water on");
        Log::get().warning("pressure low");
        {
            // Captures nest: the error line reaches both, so inner holds one line and outer,
            // opened earlier, holds three.
            LogCapture inner;
            Log::get().error("nozzle clogged");
            EXPECT_EQ(inner.lines().size(), 1u);
        }
        EXPECT_FALSE(Log::get().consoleOutput());  // the inner capture restored "off"

        EXPECT_TRUE(outer.contains("pressure"));
        EXPECT_TRUE(outer.contains(LogLevel::Error, "clogged"));
        EXPECT_FALSE(outer.contains(LogLevel::Info, "clogged"));
        EXPECT_FALSE(outer.contains("dry"));
        EXPECT_EQ(outer.count(LogLevel::Info), 1u);
        EXPECT_EQ(outer.count(LogLevel::Warning), 1u);
        EXPECT_EQ(outer.count(LogLevel::Error), 1u);
        // Lines are kept in order of arrival, so index 1 is the second line logged.
        EXPECT_EQ(outer.lines()[1], (LogEntry{LogLevel::Warning, "pressure low"}));
        outer.clear();
        EXPECT_TRUE(outer.lines().empty());
    }
    EXPECT_TRUE(Log::get().consoleOutput());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace engine
