#pragma once
// What the device offers that the game sizes itself by: its memory and the refresh rate of the
// screen's current mode. Real values by default (the machine's total memory from
// /proc/meminfo, else sysconf; 60 Hz until a window reports its mode); both can be overridden,
// so tests and headless runs can play any device class.

#include <optional>

namespace engine {

class DeviceCapabilities {
  public:
    static constexpr int kDefaultRefreshRate = 60;
    static constexpr int kMaxRefreshRate = 1000;

    // Overrides given up front (AppSettings); an empty or non-positive one is ignored (a
    // non-positive one with a warning) and the real value is used.
    explicit DeviceCapabilities(std::optional<int> memoryMB = std::nullopt,
                                std::optional<int> refreshRate = std::nullopt);

    // The device's memory in MB: the override, else the machine's total memory (read once);
    // 0 if it cannot be read.
    int systemMemoryMB();
    // Megabytes > 0; other values are refused with a warning and the reading stays.
    void setSystemMemoryMB(int megabytes);
    // Back to the machine's own memory size.
    void clearSystemMemoryOverride() { memoryOverride_.reset(); }

    // Refresh rate of the screen's current mode in Hz.
    int screenRefreshRate() const { return refreshRate_; }
    // 1..kMaxRefreshRate Hz; other values are refused with a warning.
    void setScreenRefreshRate(int hertz);

    // The machine's total memory in MB, or nullopt when neither /proc/meminfo nor sysconf
    // tells.
    static std::optional<int> readMachineMemoryMB();

  private:
    std::optional<int> memoryOverride_;
    std::optional<int> machineMemory_;  // cached reading of the machine
    int refreshRate_ = kDefaultRefreshRate;
};

}  // namespace engine
