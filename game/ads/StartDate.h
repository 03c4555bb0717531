#pragma once
// The stored first-start time ("StartDate"): a signed 64-bit integer in decimal text whose
// bit 63 is set (it marks a local date-time) and whose low 62 bits hold the UTC time in ticks
// of 100 ns since 0001-01-01 00:00.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace game {

class StartDate {
  public:
    using Clock = std::chrono::system_clock;

    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr std::int64_t kEpochTicks = 621355968000000000;

    static std::string Encode(Clock::time_point when);
    // Empty if `text` is not a whole decimal 64-bit integer.
    static std::optional<Clock::time_point> Decode(const std::string& text);
    // Days from `from` to `to`, with the fraction.
    static double DaysBetween(Clock::time_point from, Clock::time_point to);
};

}  // namespace game
