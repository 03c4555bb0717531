#pragma once
// Moments of the local clock for tests, from their calendar parts.

#include <chrono>
#include <ctime>

namespace engine::test {

// The calendar parts of a local date and time (summer time left for the system to tell).
inline std::tm localCalendar(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return t;
}

// The wall-clock moment of that local date and time.
inline std::chrono::system_clock::time_point localMoment(int year, int month, int day, int hour,
                                                         int minute, int second) {
    std::tm t = localCalendar(year, month, day, hour, minute, second);
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

}  // namespace engine::test
