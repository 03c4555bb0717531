/*
 * Answers how much memory the device has and how fast its screen refreshes. A memory override wins
 * over the machine's own reading, which is taken on first need from /proc/meminfo, or from sysconf
 * when that gives nothing, and then kept. The setters ignore out-of-range values with a warning.
 */
#include "engine/services/DeviceCapabilities.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/services/Log.h"

namespace engine {

namespace {

std::optional<int> memoryFromProcMeminfo() {
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        if (line.rfind("MemTotal:", 0) != 0) {
            continue;
        }
        std::istringstream fields(line.substr(9));
        long long kilobytes = 0;
        std::string unit;
        // Another unit or a bad number ends the search with nullopt, which sends the caller on to
        // sysconf. 8000000 kB gives 7812 MB, the fraction dropped.
        if (fields >> kilobytes >> unit && unit == "kB" && kilobytes > 0) {
            return static_cast<int>(kilobytes / 1024);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<int> memoryFromSysconf() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) {
        return std::nullopt;
    }
    // Widened before multiplying, since the byte count can exceed a 32-bit long: 2000000 pages of
    // 4096 bytes are 8192000000 bytes, or 7812 MB.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

}  // namespace

DeviceCapabilities::DeviceCapabilities(std::optional<int> memoryMB,
                                       std::optional<int> refreshRate) {
    if (memoryMB) {
        if (*memoryMB > 0) {
            memoryOverride_ = *memoryMB;
        } else {
            Log::get().warning("DeviceCapabilities: device memory override " +
                               std::to_string(*memoryMB) +
                               " MB is not positive; using the machine's memory size");
        }
    }
    if (refreshRate) {
        // Goes through the setter for its range check; a refused value leaves the default from the
        // member initialiser.
        setScreenRefreshRate(*refreshRate);
    }
}

std::optional<int> DeviceCapabilities::readMachineMemoryMB() {
    if (auto fromProc = memoryFromProcMeminfo()) {
        return fromProc;
    }
    return memoryFromSysconf();
}

int DeviceCapabilities::systemMemoryMB() {
    if (memoryOverride_) {
        return *memoryOverride_;
    }
    if (!machineMemory_) {
        // A failed reading is stored too, as 0, so it is not tried again.
        machineMemory_ = readMachineMemoryMB().value_or(0);
    }
    return *machineMemory_;
}

void DeviceCapabilities::setSystemMemoryMB(int megabytes) {
    if (megabytes <= 0) {
        Log::get().warning("DeviceCapabilities.setSystemMemoryMB: " + std::to_string(megabytes) +
                           " MB is not a memory size; ignored");
        return;
    }
    memoryOverride_ = megabytes;
}

void DeviceCapabilities::setScreenRefreshRate(int hertz) {
    if (hertz < 1 || hertz > kMaxRefreshRate) {
        Log::get().warning("DeviceCapabilities.setScreenRefreshRate: " + std::to_string(hertz) +
                           " Hz is outside 1.." + std::to_string(kMaxRefreshRate) + "; ignored");
        return;
    }
    refreshRate_ = hertz;
}

}  // namespace engine
