/*
 * Pings the loopback over TCP and, where the system allows it, ICMP, and checks how a ping ends:
 * answered, timed out or refused as an address. A ping is started with a callback and then driven
 * by update(), which takes the real seconds passed and is where callbacks run. LoopbackPort
 * supplies ports that accept, refuse or stay silent, and the ping() helper drives one ping to its
 * end without letting the time-out clock advance.
 */
#include "platform/net/Pinger.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Every ping of these tests goes to the loopback address, and nowhere else.
constexpr const char* kLoopback = "127.0.0.1";

// A TCP socket on a free loopback port, listening or only bound (so nothing listens there).
class LoopbackPort {
  public:
    // A port bound without listening belongs to this socket, so no other program can take it, and
    // connections to it are refused.
    LoopbackPort(bool listening, int backlog = 8) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Port zero asks the kernel for a free port, so tests do not clash over a fixed number.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t size = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size);
        // The kernel gives the port in network byte order; it is kept in host order, and
        // fillQueue() turns it back.
        port_ = ntohs(a.sin_port);
        if (listening)
            ::listen(fd_, backlog);
    }
    ~LoopbackPort() {
        for (int c : clients_)
            ::close(c);
        ::close(fd_);
    }
    int port() const { return port_; }
    // Connects clients that are never accepted, until the listen queue is full.
    void fillQueue(int clients) {
        for (int i = 0; i < clients; ++i) {
            // Non-blocking, because the later connects find no room and would otherwise wait.
            const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(static_cast<std::uint16_t>(port_));
            ::connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
            // Kept open until the destructor, since closing them early would give up the attempts
            // that fill the queue.
            clients_.push_back(c);
        }
    }

  private:
    int fd_ = -1;
    int port_ = 0;
    std::vector<int> clients_;
};

// Starts a ping and updates, without passing real time, until it ends; the sleeps only give
// the kernel its turn, and their number is a safety bound, not a speed goal.
std::optional<PingResult> ping(Pinger& pinger, const char* address) {
    std::optional<PingResult> result;
    // The callback writes to a local variable, so the ping should end before this function
    // returns; the loop below waits for that.
    pinger.start(address, [&](const PingResult& r) { result = r; });
    EXPECT_FALSE(result);  // never from inside start()
    for (int i = 0; i < 5000 && !result; ++i) {
        // Zero seconds pass, so a slow machine cannot turn an answer into a time-out.
        pinger.update(0.0);
        if (!result)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return result;
}

struct TcpCase {
    const char* label;
    bool listening;
};

// A refusal proves that the host is there just as an accepted connection does, so both count as
// answered and neither as timed out.
TEST(PingerTest, OverTcpAnAcceptedOrARefusedConnectionIsAnAnswer) {
    const std::vector<TcpCase> cases = {{"listening port", true}, {"closed port", false}};
    for (const TcpCase& c : cases) {
        SCOPED_TRACE(c.label);
        LoopbackPort port(c.listening);
        Pinger pinger({.tcpPort = port.port(), .timeoutSeconds = 1.0, .allowIcmp = false});
        const std::optional<PingResult> result = ping(pinger, kLoopback);
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->answered);
        EXPECT_FALSE(result->timedOut);
        EXPECT_EQ(result->method, PingMethod::Tcp);
        EXPECT_GE(result->milliseconds, 0);
        EXPECT_EQ(result->address, kLoopback);
        // A finished ping must leave the list of those under way.
        EXPECT_EQ(pinger.inFlight(), 0u);
    }
}

TEST(PingerTest, TheLoopbackAnswersByIcmpWhereAllowedOtherwiseByTcp) {
    // Nothing listens here, but if ICMP is not allowed the refusal still serves as the TCP answer.
    LoopbackPort port(false);
    Pinger pinger({.tcpPort = port.port(), .timeoutSeconds = 1.0, .allowIcmp = true});
    const std::optional<PingResult> result = ping(pinger, kLoopback);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->answered);
    EXPECT_GE(result->milliseconds, 0);
    // Whether a process may open such an ICMP socket depends on the system's settings, so the test
    // tries it itself and expects the matching method.
    const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    EXPECT_EQ(result->method, probe >= 0 ? PingMethod::Icmp : PingMethod::Tcp);
    if (probe >= 0)
        ::close(probe);
}

TEST(PingerTest, APingWithNoAnswerTimesOutInTheRealTimeGiven) {
    // A listen queue that is full drops new connection requests: no answer, no refusal.
    LoopbackPort port(true, 0);
    // With a backlog of 0, a few clients that are not accepted are enough to fill the queue.
    port.fillQueue(4);
    Pinger pinger({.tcpPort = port.port(), .timeoutSeconds = 0.5, .allowIcmp = false});
    std::optional<PingResult> result;
    pinger.start(kLoopback, [&](const PingResult& r) { result = r; });
    // 29 steps of 1/60 s make about 0.483 s, still short of the 0.5 s limit.
    for (int frame = 0; frame < 29; ++frame)
        pinger.update(1.0 / 60.0);
    ASSERT_FALSE(result);
    EXPECT_EQ(pinger.inFlight(), 1u);
    // The 30th step reaches 0.5 s in exact arithmetic; the one after it covers a sum that rounding
    // leaves slightly below.
    pinger.update(1.0 / 60.0);
    pinger.update(1.0 / 60.0);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->timedOut);
    EXPECT_FALSE(result->answered);
    // -1 marks that no time was measured, as 0 is a valid answer time.
    EXPECT_EQ(result->milliseconds, -1);
}

TEST(PingerTest, AnAddressThatIsNotIpv4EndsUnansweredAtTheNextUpdate) {
    Pinger pinger({});
    std::optional<PingResult> result;
    // A name is not looked up: the ping ends neither answered nor timed out, and even this early
    // failure is reported from update() and not from start().
    pinger.start("localhost", [&](const PingResult& r) { result = r; });
    EXPECT_FALSE(result);
    pinger.update(0.0);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->answered);
    EXPECT_FALSE(result->timedOut);
}

TEST(PingerTest, ACompletionMayStartTheNextPing) {
    LoopbackPort port(true);
    Pinger pinger({.tcpPort = port.port(), .timeoutSeconds = 1.0, .allowIcmp = false});
    int answers = 0;
    pinger.start(kLoopback, [&](const PingResult&) {
        ++answers;
        // Starts a ping while update() is still running the callback of the first, so the pinger
        // must cope with its set of pings growing at that moment.
        pinger.start(kLoopback, [&](const PingResult&) { ++answers; });
    });
    // Stops at the second answer; the bound of 5000 rounds keeps a lost callback from looping
    // forever.
    for (int i = 0; i < 5000 && answers < 2; ++i) {
        pinger.update(0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(answers, 2);
}

}  // namespace
}  // namespace platform
