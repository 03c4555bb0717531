/*
 * Sends pings and collects their answers over non-blocking sockets. start() tries an ICMP echo,
 * falls back to a TCP connect, and queues the ping in pings_ even when nothing could be sent. From
 * then on update() drives it: check() looks for an answer, the time-out is counted, and a finished
 * ping is closed, taken off the list and reported. The finished flag ties these steps together, as
 * a ping may already be settled when start() returns.
 */
#include "platform/net/Pinger.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <utility>

namespace platform {

namespace {

// The Internet checksum: the ones' complement of the sum of big-endian 16-bit words, an odd last
// byte counting as a high byte. Carries are folded back in: ff ff 00 02 sums to 0x10001, folds to
// 0x0002 and gives 0xfffd.
std::uint16_t checksum(const std::uint8_t* data, std::size_t size) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
    if (size % 2)
        sum += static_cast<std::uint32_t>(data[size - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

sockaddr_in socketAddress(std::uint32_t address, int port) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = address;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    return to;
}

// The monotonic time of a kernel receive stamp (CLOCK_REALTIME), by the clocks' offset now.
std::chrono::steady_clock::time_point monotonicFromRealtime(const timespec& stamp) {
    timespec realNow{};
    ::clock_gettime(CLOCK_REALTIME, &realNow);
    // The nanosecond part may be negative and the sum still holds: from 9.9 s to 10.2 s is 1 s
    // less 700 ms, so 300 ms ago.
    const auto ago = std::chrono::seconds(realNow.tv_sec - stamp.tv_sec) +
                     std::chrono::nanoseconds(realNow.tv_nsec - stamp.tv_nsec);
    return std::chrono::steady_clock::now() -
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(ago);
}

}  // namespace

Pinger::Pinger(Options options) : options_(options) {}

// Pings still in flight are dropped without a call to their completions.
Pinger::~Pinger() {
    for (Ping& ping : pings_) {
        if (ping.socket >= 0)
            ::close(ping.socket);
    }
}

void Pinger::start(const std::string& address, Completion done) {
    Ping ping;
    ping.result.address = address;
    ping.done = std::move(done);
    ping.sent = std::chrono::steady_clock::now();
    in_addr parsed{};
    if (::inet_pton(AF_INET, address.c_str(), &parsed) == 1) {
        if (!(options_.allowIcmp && sendIcmp(ping, parsed.s_addr)))
            connectTcp(ping, parsed.s_addr);
    }
    if (ping.socket < 0)
        ping.finished = true;  // nothing sent: not answered, told at the next update
    pings_.push_back(std::move(ping));
}

bool Pinger::sendIcmp(Ping& ping, std::uint32_t address) {
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (s < 0)
        return false;  // not permitted here: the TCP connect instead
    const int on = 1;
    ::setsockopt(s, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
    std::uint8_t packet[16] = {};
    packet[0] = ICMP_ECHO;
    // The number is sent high byte first, 258 as 1 and 2, and checkIcmp() joins the bytes again to
    // recognise the reply. After 65535 it wraps to 0.
    ping.sequence = nextSequence_++;
    packet[6] = static_cast<std::uint8_t>(ping.sequence >> 8);
    packet[7] = static_cast<std::uint8_t>(ping.sequence & 0xff);
    std::memcpy(packet + 8, "korvane!", 8);
    // The checksum field must be zero while the sum is taken, so bytes 2 and 3 are filled in last.
    const std::uint16_t sum = checksum(packet, sizeof packet);
    packet[2] = static_cast<std::uint8_t>(sum >> 8);
    packet[3] = static_cast<std::uint8_t>(sum & 0xff);
    const sockaddr_in to = socketAddress(address, 0);
    ping.sent = std::chrono::steady_clock::now();
    if (::sendto(s, packet, sizeof packet, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) !=
        static_cast<ssize_t>(sizeof packet)) {
        ::close(s);
        return false;
    }
    ping.socket = s;
    ping.result.method = PingMethod::Icmp;
    return true;
}

bool Pinger::connectTcp(Ping& ping, std::uint32_t address) {
    ping.result.method = PingMethod::Tcp;
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0)
        return false;
    const sockaddr_in to = socketAddress(address, options_.tcpPort);
    ping.sent = std::chrono::steady_clock::now();
    const int r = ::connect(s, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    ping.socket = s;
    // A connect that is still under way reports EINPROGRESS and is left to checkTcp(); an outcome
    // known at once is settled here.
    if (r == 0 || errno == ECONNREFUSED)
        answered(ping, std::chrono::steady_clock::now());
    else if (errno != EINPROGRESS)
        ping.finished = true;  // unreachable from here: no answer
    return true;
}

void Pinger::answered(Ping& ping, std::chrono::steady_clock::time_point when) {
    const auto elapsed = std::chrono::duration<double, std::milli>(when - ping.sent).count();
    ping.result.answered = true;
    ping.result.milliseconds = static_cast<int>(std::lround(elapsed < 0 ? 0.0 : elapsed));
    ping.finished = true;
}

// Reads until the matching reply is found or the socket is empty, so an unrelated packet does not
// hold back the reply behind it.
void Pinger::checkIcmp(Ping& ping) {
    for (;;) {
        std::uint8_t reply[128];
        alignas(cmsghdr) char control[128];
        iovec io{reply, sizeof reply};
        msghdr message{};
        message.msg_iov = &io;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t n = ::recvmsg(ping.socket, &message, MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                return;
            ping.finished = true;  // an error report (unreachable): no answer
            return;
        }
        // An ICMP datagram socket delivers the message without its IP header, so the type is byte
        // 0. The header's eight bytes must be there before the sequence is read.
        if (n < 8 || reply[0] != ICMP_ECHOREPLY)
            continue;
        const std::uint16_t sequence = static_cast<std::uint16_t>(reply[6] << 8 | reply[7]);
        if (sequence != ping.sequence)
            continue;
        auto when = std::chrono::steady_clock::now();
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
                timespec stamp{};
                std::memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
                when = monotonicFromRealtime(stamp);
            }
        }
        // If the system clock is set between the receive and the conversion, the answer can seem
        // older than the send; it then counts as 0 ms.
        answered(ping, when < ping.sent ? ping.sent : when);
        return;
    }
}

void Pinger::checkTcp(Ping& ping) {
    pollfd p{ping.socket, POLLOUT, 0};
    // The zero time-out makes poll return at once. The socket turns writable or reports an error
    // when the connect has ended, and SO_ERROR tells how.
    if (::poll(&p, 1, 0) <= 0)
        return;
    int error = 0;
    socklen_t size = sizeof error;
    ::getsockopt(ping.socket, SOL_SOCKET, SO_ERROR, &error, &size);
    if (error == 0 || error == ECONNREFUSED)
        answered(ping, std::chrono::steady_clock::now());
    else
        ping.finished = true;
}

void Pinger::check(Ping& ping) {
    if (ping.finished)
        return;
    if (ping.result.method == PingMethod::Icmp)
        checkIcmp(ping);
    else
        checkTcp(ping);
}

void Pinger::update(double realDeltaSeconds) {
    // Finished pings are moved here because a completion may call start(), whose push_back would
    // invalidate the loop's iterator.
    std::vector<Ping> done;
    for (auto it = pings_.begin(); it != pings_.end();) {
        check(*it);
        // check() comes first, so an answer already waiting beats the time-out. With a limit of
        // 2.0 and 0.5 a frame, the fourth update without an answer ends the ping.
        if (!it->finished && realDeltaSeconds > 0.0) {
            it->waited += realDeltaSeconds;
            if (it->waited >= options_.timeoutSeconds) {
                it->result.timedOut = true;
                it->finished = true;
            }
        }
        if (it->finished) {
            if (it->socket >= 0)
                ::close(it->socket);
            it->socket = -1;
            done.push_back(std::move(*it));
            it = pings_.erase(it);
        } else {
            ++it;
        }
    }
    // Completions run after the list is settled: one may start another ping.
    for (Ping& ping : done) {
        if (ping.done)
            ping.done(ping.result);
    }
}

}  // namespace platform
