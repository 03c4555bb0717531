#pragma once

#include <array>
#include <optional>

#include "game/performance/PerformanceData.h"

namespace engine {
class DeviceCapabilities;
class Runtime;
}  // namespace engine

// Picks the device's performance profile by its memory, once per process. The profile table
// is built at the first use (reading the screen's refresh rate then); the profile is chosen
// at the first read of CurrentProfile and kept from then on. The device is the current
// runtime's (Runtime::current()); without one, the machine's own capabilities.
class PerformanceSettings {
  public:
    static constexpr int kProfileCount = 7;

    // The profile table, indexed by memory class.
    static const std::array<PerformanceData, kProfileCount>& SelectivePerformance();
    // The chosen profile; chosen at the first call.
    static const PerformanceData& CurrentProfile();
    // The memory class 0..6 of the device, asked afresh at every call.
    static int GetRamIndex();
    // The memory class of `megabytes` of memory.
    static int RamIndexFor(int megabytes);

    // Applies the profile's frame-rate target (unless -1) and quality level to the runtime,
    // as the start-up screens do.
    static void ApplyFrameRateAndQuality(engine::Runtime& runtime);

    // Forgets the table and the choice, so the next use builds and chooses again. For tests
    // and tools that switch the device underneath.
    static void Reset();
    static bool HasChosenProfile() { return m_Performance.has_value(); }
    // Makes `profile` the chosen one, for tests and tools that need a profile the table does
    // not hold.
    static void UseProfile(const PerformanceData& profile) { m_Performance = profile; }

  private:
    static engine::DeviceCapabilities& device();
    static std::array<PerformanceData, kProfileCount> BuildTable(int refreshRate);

    static inline std::optional<std::array<PerformanceData, kProfileCount>> table_;
    static inline std::optional<PerformanceData> m_Performance;
};
