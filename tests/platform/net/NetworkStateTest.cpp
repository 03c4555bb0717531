/*
 * Checks how the online state is derived, first from the text of a routing table and then from the
 * order in which the offline flag, the setting and the system are consulted. The table tests pass
 * text directly to the parser, so they need no real network. The reachability tests replace the
 * system's answer with a lambda, which makes each combination of the three inputs easy to set up.
 */
#include "platform/net/NetworkState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/Reachability.h"

namespace platform {
namespace {

// The heading of the Linux route table, with columns parted by tabs. The parser takes the first
// line as the heading, so the rows of a case are placed after it.
constexpr const char* kHeading =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

struct RouteCase {
    const char* label;
    std::string rows;
    bool defaultRoute;
};

TEST(NetworkStateTest, ADefaultRouteThatIsUpMeansOnline) {
    // A default route has destination 00000000. The flags are hexadecimal and their lowest bit
    // means up: 0003 has it and counts, 0002 lacks it and does not. A row with 0001 is up, but its
    // destination is the local network, so it gives no default route. Rows that are cut short or
    // have unreadable flags are passed over as no route.
    const std::vector<RouteCase> cases = {
        {"default route up", "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n",
         true},
        {"only the local network", "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n",
         false},
        {"default route down", "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n",
         false},
        {"default among others",
         "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"
         "wlan0\t00000000\t0102A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n",
         true},
        {"empty table", "", false},
        {"cut-off row", "eth0\t00000000\t0102A8C0\n", false},
        {"flags not hexadecimal", "eth0\t00000000\t0102A8C0\tzz\t0\t0\t100\t00000000\t0\t0\t0\n",
         false},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(NetworkState::hasDefaultRoute(kHeading + c.rows), c.defaultRoute);
    }
    EXPECT_FALSE(NetworkState::hasDefaultRoute(
        "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"));  // read as heading
}

struct ReachabilityCase {
    const char* label;
    ReachabilityOverride setting;
    bool offlineFlag;
    bool systemOnline;
    engine::InternetReachability expected;
};

// The last two cases show the rank of the flag: it gives not reachable even where the system or
// the setting says online. The setting in turn overrules the system both ways.
TEST(ReachabilityTest, TheFlagWinsThenTheSettingThenTheSystem) {
    using engine::InternetReachability;
    constexpr auto kLan = InternetReachability::ReachableViaLocalAreaNetwork;
    constexpr auto kNone = InternetReachability::NotReachable;
    const std::vector<ReachabilityCase> cases = {
        {"system online", ReachabilityOverride::System, false, true, kLan},
        {"system offline", ReachabilityOverride::System, false, false, kNone},
        {"setting offline", ReachabilityOverride::Offline, false, true, kNone},
        {"setting online", ReachabilityOverride::Online, false, false, kLan},
        {"flag over system", ReachabilityOverride::System, true, true, kNone},
        {"flag over setting online", ReachabilityOverride::Online, true, true, kNone},
    };
    for (const ReachabilityCase& c : cases) {
        SCOPED_TRACE(c.label);
        int asked = 0;
        const Reachability reachability(c.setting, c.offlineFlag, [&] {
            ++asked;
            return c.systemOnline;
        });
        EXPECT_EQ(reachability.current(), c.expected);
        // reachable() has to agree with current(): true for any state other than NotReachable.
        EXPECT_EQ(reachability.reachable(), c.expected != kNone);
    }
}

TEST(ReachabilityTest, TheSystemIsAskedAfreshEachTime) {
    bool online = true;
    // The lambda holds the variable by reference, so the same object must give a new answer once
    // the variable changes; a result kept from the first call would fail below.
    const Reachability reachability(ReachabilityOverride::System, false, [&] { return online; });
    EXPECT_TRUE(reachability.reachable());
    online = false;
    EXPECT_FALSE(reachability.reachable());
}

}  // namespace
}  // namespace platform
