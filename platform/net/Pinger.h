#pragma once
// Pings IPv4 addresses without blocking the game. Each ping is an ICMP echo over an
// unprivileged ICMP datagram socket (SOCK_DGRAM, IPPROTO_ICMP) where the system permits it
// (net.ipv4.ping_group_range), else a TCP connect to the configured port, where a refused
// connection counts as an answer: either way the address has answered across the network.
//
// Everything happens on the caller's thread: start() opens the socket and sends, update() is
// called by the main loop once a frame with the frame's real seconds and looks at the
// sockets without waiting; a ping's completion is called from update(), never from start(),
// also when it could not be sent (an address that is not IPv4, no socket). A ping that has
// had no answer after the time-out (counted in the real seconds given to update(), so a
// paused game still times out) ends as timed out. The round trip is measured with the
// monotonic clock: from the kernel's receive time for ICMP, from the update that sees the
// answer for TCP.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/net/PingResult.h"

namespace platform {

class Pinger {
  public:
    struct Options {
        int tcpPort = 53;
        double timeoutSeconds = 2.0;
        bool allowIcmp = true;  // false: always the TCP connect
    };
    using Completion = std::function<void(const PingResult&)>;

    explicit Pinger(Options options);
    ~Pinger();
    Pinger(const Pinger&) = delete;
    Pinger& operator=(const Pinger&) = delete;

    void start(const std::string& address, Completion done);
    void update(double realDeltaSeconds);
    std::size_t inFlight() const { return pings_.size(); }

  private:
    struct Ping {
        PingResult result;
        Completion done;
        int socket = -1;
        std::uint16_t sequence = 0;
        std::chrono::steady_clock::time_point sent;
        double waited = 0.0;
        bool finished = false;
    };

    bool sendIcmp(Ping& ping, std::uint32_t address);
    bool connectTcp(Ping& ping, std::uint32_t address);
    void check(Ping& ping);
    void checkIcmp(Ping& ping);
    void checkTcp(Ping& ping);
    static void answered(Ping& ping, std::chrono::steady_clock::time_point when);

    Options options_;
    std::uint16_t nextSequence_ = 1;
    std::vector<Ping> pings_;
};

}  // namespace platform
