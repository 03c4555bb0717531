/*
 * Checks the memory size and refresh rate that game code sees, first as read from the machine or
 * taken by default, then with overrides. Overrides enter through the constructor, the setters or
 * the application's settings, and each must be positive to count. A refused value logs a warning
 * and leaves the value in force untouched.
 */
#include "engine/services/DeviceCapabilities.h"

#include <gtest/gtest.h>

#include "engine/services/Application.h"
#include "engine/services/LogCapture.h"

namespace engine::test {
namespace {

TEST(DeviceCapabilitiesTest, RealValuesByDefault) {
    DeviceCapabilities device;
    const auto machine = DeviceCapabilities::readMachineMemoryMB();
    ASSERT_TRUE(machine.has_value());  // a Linux machine always tells
    EXPECT_GT(*machine, 0);
    EXPECT_EQ(device.systemMemoryMB(), *machine);
    EXPECT_EQ(device.screenRefreshRate(), DeviceCapabilities::kDefaultRefreshRate);
}

TEST(DeviceCapabilitiesTest, OverridesTakeEffectAtOnceAndCanBeCleared) {
    DeviceCapabilities device;
    const int machine = device.systemMemoryMB();
    // 1025 and 8193 lie just above round sizes, so rounding to a usual memory size would show.
    device.setSystemMemoryMB(1025);
    EXPECT_EQ(device.systemMemoryMB(), 1025);
    device.setSystemMemoryMB(8193);
    EXPECT_EQ(device.systemMemoryMB(), 8193);
    device.clearSystemMemoryOverride();
    EXPECT_EQ(device.systemMemoryMB(), machine);

    device.setScreenRefreshRate(144);
    EXPECT_EQ(device.screenRefreshRate(), 144);
}

TEST(DeviceCapabilitiesTest, ImpossibleValuesAreRefusedWithAWarning) {
    LogCapture capture;
    // Both starting values differ from zero and from the refused ones, so a setter that let a bad
    // value through would be noticed. Two memory sizes and three rates make the five warnings.
    DeviceCapabilities device(4096, 90);
    for (const int bad : {0, -512}) {
        device.setSystemMemoryMB(bad);
        EXPECT_EQ(device.systemMemoryMB(), 4096) << bad;
    }
    for (const int bad : {0, -60, DeviceCapabilities::kMaxRefreshRate + 1}) {
        device.setScreenRefreshRate(bad);
        EXPECT_EQ(device.screenRefreshRate(), 90) << bad;
    }
    EXPECT_EQ(capture.count(LogLevel::Warning), 5u);

    // An override that cannot be a memory size falls back to the machine's.
    DeviceCapabilities fallback(0, 0);
    EXPECT_EQ(fallback.systemMemoryMB(), DeviceCapabilities::readMachineMemoryMB().value_or(0));
    EXPECT_EQ(fallback.screenRefreshRate(), DeviceCapabilities::kDefaultRefreshRate);
}

TEST(DeviceCapabilitiesTest, TheApplicationCarriesTheSettingsOverrides) {
    AppSettings settings;
    settings.deviceMemoryMB = 3072;
    settings.screenRefreshRate = 120;
    Application app(settings);
    EXPECT_EQ(app.device().systemMemoryMB(), 3072);
    EXPECT_EQ(app.device().screenRefreshRate(), 120);
    // device() gives access to the application's own object and not to a copy, so the change shows
    // in systemMemorySize() at once.
    app.device().setSystemMemoryMB(512);
    EXPECT_EQ(app.systemMemorySize(), 512);
}

}  // namespace
}  // namespace engine::test
