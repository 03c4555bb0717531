/*
 * Converts system-clock times to and from the stored decimal text, and measures the days between
 * two times. Encode and Decode share the tick mask and the epoch offset, so both directions must
 * change together.
 */
#include "game/ads/StartDate.h"

#include <charconv>

namespace game {

namespace {

constexpr std::uint64_t kLocalMarker = std::uint64_t{1} << 63;
constexpr std::uint64_t kTickBits = (std::uint64_t{1} << 62) - 1;
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

}  // namespace

std::string StartDate::Encode(Clock::time_point when) {
    const std::int64_t ticks =
        std::chrono::duration_cast<Ticks>(when.time_since_epoch()).count() + kEpochTicks;
    // The marker makes the signed value negative: 1970-01-01 00:00 UTC has 621355968000000000
    // ticks and is written as "-8602016068854775808".
    const std::uint64_t bits = kLocalMarker | (static_cast<std::uint64_t>(ticks) & kTickBits);
    return std::to_string(static_cast<std::int64_t>(bits));
}

std::optional<StartDate::Clock::time_point> StartDate::Decode(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // from_chars stops without an error at the "x" of "12x"; comparing `last` with the end turns
    // such text away.
    if (text.empty() || error != std::errc{} || last != end)
        return std::nullopt;
    const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(value) & kTickBits);
    return Clock::time_point(
        std::chrono::duration_cast<Clock::duration>(Ticks(ticks - kEpochTicks)));
}

double StartDate::DaysBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::ratio<86400>>(to - from).count();
}

}  // namespace game
