#pragma once
// How a ping ended: whether the address answered, after how many milliseconds, and how it was
// asked (an ICMP echo, or a TCP connect where a refused connection is an answer too).

#include <string>

namespace platform {

enum class PingMethod { Icmp, Tcp };

struct PingResult {
    std::string address;
    PingMethod method = PingMethod::Icmp;
    bool answered = false;
    bool timedOut = false;
    int milliseconds = -1;  // the round trip when answered; -1 otherwise
};

}  // namespace platform
