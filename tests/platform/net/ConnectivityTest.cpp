#include "platform/net/Connectivity.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/services/Application.h"
#include "tests/engine/core/TestRuntime.h"

namespace platform {
namespace {

using engine::InternetReachability;

TEST(ConnectivityTest, TheApplicationSeesTheReachabilityAndTheOfflineFlagAtOnce) {
    engine::test::TestRuntime rt;
    Connectivity& connectivity = Connectivity::of(rt.rt());
    // Replaces the question to the system, so the outcome does not depend on the machine's own
    // network.
    connectivity.setSystemOnline([] { return true; });
    EXPECT_EQ(rt->app().internetReachability(), InternetReachability::ReachableViaLocalAreaNetwork);
    connectivity.setOfflineFlag(true);
    // The flag takes effect without a frame in between, although the system still says online.
    EXPECT_EQ(rt->app().internetReachability(), InternetReachability::NotReachable);
}

TEST(ConnectivityTest, AChangeOfTheSystemsStateReachesTheApplicationWithinASecond) {
    engine::test::TestRuntime rt;
    bool online = true;
    Connectivity& connectivity = Connectivity::of(rt.rt());
    // Captured by reference, so changing the variable later changes what the system reports.
    connectivity.setSystemOnline([&] { return online; });
    online = false;
    // The change is not seen at once: the old answer holds through frame 59 and gives way at frame
    // 60.
    rt.frames(59);
    EXPECT_EQ(rt->app().internetReachability(), InternetReachability::ReachableViaLocalAreaNetwork);
    rt.frames(1);
    EXPECT_EQ(rt->app().internetReachability(), InternetReachability::NotReachable);
}

TEST(ConnectivityTest, TheSettingComesFromTheDataFolder) {
    engine::test::TestRuntime rt;
    std::ofstream(rt->app().persistentDataPath() / "network.json")
        << R"({"reachability": "offline", "pingAddress": "127.0.0.1", "pingPort": 9})";
    Connectivity& connectivity = Connectivity::of(rt.rt());
    EXPECT_EQ(connectivity.settings().pingAddress, "127.0.0.1");
    EXPECT_EQ(connectivity.settings().pingPort, 9);
    EXPECT_EQ(rt->app().internetReachability(), InternetReachability::NotReachable);
}

TEST(ConnectivityTest, APingTimesOutOnRealTimeAtTimeScaleZero) {
    // A listen queue that is full: the loopback neither answers nor refuses.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays zero, which lets the kernel choose a free one; getsockname then fills in
    // which.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t size = sizeof a;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &size);
    ::listen(listener, 0);
    int clients[4];
    for (int& c : clients) {
        // Non-blocking, so that connect returns at once even when the queue has no room left.
        c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ::connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }

    engine::test::TestRuntime rt;
    Connectivity& connectivity = Connectivity::of(rt.rt());
    // ICMP is turned off because the loopback could answer an echo in spite of the full queue.
    connectivity.setPingOptions(
        {.tcpPort = ntohs(a.sin_port), .timeoutSeconds = 1.0, .allowIcmp = false});
    // Scaled time now stands still; a time-out counted in it would not come.
    rt->time().setTimeScale(0.0);
    std::optional<PingResult> result;
    connectivity.ping("127.0.0.1", [&](const PingResult& r) { result = r; });
    rt.frames(59);
    EXPECT_FALSE(result);
    // The frames make up one second at the 60th; one more leaves room for rounding in the summed
    // steps.
    rt.frames(2);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->timedOut);

    for (int c : clients)
        ::close(c);
    ::close(listener);
}

}  // namespace
}  // namespace platform
