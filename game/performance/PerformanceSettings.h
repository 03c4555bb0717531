#pragma once

#include <array>
#include <optional>

#include "game/performance/PerformanceData.h"

namespace engine {
class DeviceCapabilities;
class Runtime;
}  // namespace engine

namespace game {

// Picks the device's performance profile by its memory, once per run. The profile table is
// built at the first use (reading the screen's refresh rate then); the profile is chosen at
// the first read of CurrentProfile and kept from then on. Both are kept by the current
// runtime's game session and the device is that runtime's; without a runtime, the machine's
// own capabilities (and a table and choice kept for that case alone).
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

  private:
    // What a run has built and chosen.
    struct State {
        std::optional<std::array<PerformanceData, kProfileCount>> table;
        std::optional<PerformanceData> m_Performance;
    };
    // Tests choose a profile the table does not hold through this seam.
    friend struct PerformanceSettingsTestAccess;

    static State& state();
    static engine::DeviceCapabilities& device();
    static std::array<PerformanceData, kProfileCount> BuildTable(int refreshRate);
};

}  // namespace game
