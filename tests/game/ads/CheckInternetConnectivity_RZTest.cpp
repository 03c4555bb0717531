/*
 * Checks the component that decides by one ping whether the network is reachable. The fixture
 * replaces its ping sender, so a request ends up in a list and the test chooses when, how or
 * whether it is answered. The answer is handed to the component, and after some more frames the
 * callback's result is found in the recorded answers. One test removes the replacement and pings
 * loopback through the connectivity service.
 */
#include "game/ads/CheckInternetConnectivity_RZ.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "platform/net/Connectivity.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/CaseName.h"

using namespace game;

namespace {

// One call of the callback made by record(), so the size of the answers list tells how often a
// check has reported.
struct Answer {
    bool reachable;
    platform::PingResult ping;
};

class CheckInternetConnectivity_RZTest : public ::testing::Test {
  protected:
    void SetUp() override {
        check = runtime.scene()
                    .createObject("Connectivity")
                    .addComponent<CheckInternetConnectivity_RZ>();
        // Pings are held here; the test answers them (or never does).
        check->pingSender = [this](const std::string& address,
                                   CheckInternetConnectivity_RZ::PingCompletion done) {
            // Both lists grow together: the address at an index belongs to the completion at the
            // same index.
            addresses.push_back(address);
            pending.push_back(std::move(done));
        };
    }

    CheckInternetConnectivity_RZ::Callback record() {
        return [this](bool reachable, const platform::PingResult& ping) {
            answers.push_back({reachable, ping});
        };
    }
    // Answers the newest ping only, so a check must have sent one before this is called. The
    // address is from a range reserved for documentation and is never contacted.
    void answerWith(int milliseconds) {
        platform::PingResult ping;
        ping.address = "192.0.2.1";
        ping.answered = true;
        ping.milliseconds = milliseconds;
        pending.back()(ping);
    }

    engine::test::TestRuntime runtime;
    CheckInternetConnectivity_RZ* check = nullptr;
    std::vector<std::string> addresses;
    std::vector<CheckInternetConnectivity_RZ::PingCompletion> pending;
    std::vector<Answer> answers;
};

// The round trip the ping reports, and whether the check calls that reachable.
struct RoundTripCase {
    int milliseconds;
    bool reachable;
};
void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << c.milliseconds << "ms";
}

class RoundTripTest : public CheckInternetConnectivity_RZTest,
                      public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTripTest, AnAnswerWithin119MillisecondsIsReachable) {
    check->CheckInternetConnection(record());
    // The check runs for two frames before the answer arrives, and the frames after it give the
    // check time to report.
    runtime.frames(2);
    answerWith(GetParam().milliseconds);
    runtime.frames(10);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].reachable, GetParam().reachable);
    EXPECT_EQ(answers[0].ping.milliseconds, GetParam().milliseconds);
    // A finished check must leave the component ready for the next one, with the flag cleared and
    // the counter back at zero.
    EXPECT_FALSE(check->busy);
    EXPECT_EQ(check->tempTime, 0.0f);
}

// 119 and 120 are the two sides of the limit. A round trip of 0 ms counts as a valid answer.
INSTANTIATE_TEST_SUITE_P(RoundTrips, RoundTripTest,
                         ::testing::Values(RoundTripCase{0, true}, RoundTripCase{119, true},
                                           RoundTripCase{120, false}, RoundTripCase{900, false}),
                         engine::test::NameFromPrint{});

TEST_F(CheckInternetConnectivity_RZTest, AConnectionCheckPingsTheConfiguredAddress) {
    check->CheckInternetConnection(record());
    // The ping goes out within the call itself, since no frame has run yet.
    ASSERT_EQ(addresses.size(), 1u);
    EXPECT_EQ(addresses[0], platform::Connectivity::of(runtime.rt()).settings().pingAddress);
}

TEST_F(CheckInternetConnectivity_RZTest, ASecondCheckWhileOneRunsIsDroppedWithoutACallback) {
    int secondCalls = 0;
    check->CheckInternetConnection(record());
    check->CheckInternetConnection([&](bool, const platform::PingResult&) { ++secondCalls; });
    EXPECT_EQ(pending.size(), 1u);
    answerWith(20);
    // Two seconds at 60 frames per second, so that a late callback of the dropped check would
    // still be noticed.
    runtime.frames(120);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(secondCalls, 0);

    // Once the first has finished, the next check runs.
    check->CheckInternetConnection(record());
    // The newest pending ping is now the one sent by the new check.
    answerWith(20);
    runtime.frames(10);
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(CheckInternetConnectivity_RZTest, ACheckTimesOutWhileTheGameIsPaused) {
    // With a time scale of 0 no game time passes, so the time-out can only be reached by counting
    // real time.
    runtime->time().setTimeScale(0.0);
    check->CheckInternetConnection(record());
    runtime.frames(60);  // one second of real time: the counter has not reached the time-out
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(check->busy);
    // Ten more seconds. The time-out has to fall between the first and the eleventh second, and
    // the check then ends by itself although its ping was never answered.
    runtime.frames(600);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].reachable);
    EXPECT_TRUE(answers[0].ping.timedOut);
    EXPECT_FALSE(check->busy);
    EXPECT_EQ(check->tempTime, 0.0f);
}

TEST_F(CheckInternetConnectivity_RZTest, APingThatCouldNotBeSentIsNotReachable) {
    check->CheckInternetConnection(record());
    // Only the address is filled in. Unlike in answerWith(), the ping is not marked as answered,
    // and that alone has to make the result unreachable.
    platform::PingResult unsent;
    unsent.address = "not-an-address";
    pending.back()(unsent);
    runtime.frames(10);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].reachable);
}

TEST_F(CheckInternetConnectivity_RZTest, CheckPingNeitherTestsNorSetsBusyButItsFinishClearsIt) {
    // Set by hand as if a check were running. CheckPing() still sends its ping, so callers that
    // want only one at a time have to go through CheckInternetConnection().
    check->busy = true;
    check->CheckPing("192.0.2.7", record());
    EXPECT_EQ(addresses.back(), "192.0.2.7");
    answerWith(5);
    runtime.frames(10);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].reachable);
    EXPECT_FALSE(check->busy);
}

TEST_F(CheckInternetConnectivity_RZTest, TheFirstInstanceKeepsTheClassWideSlot) {
    auto* second =
        runtime.scene().createObject("Second").addComponent<CheckInternetConnectivity_RZ>();
    // Creating a second component neither replaces the registered one nor returns it.
    EXPECT_EQ(CheckInternetConnectivity_RZ::_instance.get(), check);
    EXPECT_NE(second, check);
}

TEST_F(CheckInternetConnectivity_RZTest, TheConnectivityServicePingsLoopback) {
    // Without a sender of its own the component uses the connectivity service, so this ping is
    // real.
    check->pingSender = nullptr;
    check->timeOut = 5.0f;
    check->CheckPing("127.0.0.1", record());
    runtime.frames(600);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].ping.address, "127.0.0.1");
    EXPECT_TRUE(answers[0].ping.answered);
    // The real round trip depends on the machine, so the result is compared with the 119 ms rule
    // and not with a fixed value.
    EXPECT_EQ(answers[0].reachable, answers[0].ping.milliseconds <= 119);
}

}  // namespace
