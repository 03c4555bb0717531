/*
 * Pins down the numbering and names of the render texture formats, and the headless device that
 * answers which of them are supported. The loops cast each number from 0 up to
 * kRenderTextureFormatCount to a format, so they rely on the enumerators having no gaps. The
 * device also counts the questions put to it, which lets other tests see how often support was
 * asked for.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/services/HeadlessGraphicsDevice.h"
#include "engine/services/RenderTextureFormat.h"

namespace engine {
namespace {

using F = RenderTextureFormat;

TEST(RenderTextureFormatTest, KeepsTheEngineNumbering) {
    // Files store these numbers: moving an enumerator breaks every saved scene.
    EXPECT_EQ(static_cast<int>(F::ARGB32), 0);
    EXPECT_EQ(static_cast<int>(F::Depth), 1);
    EXPECT_EQ(static_cast<int>(F::Default), 7);
    EXPECT_EQ(static_cast<int>(F::DefaultHDR), 9);
    EXPECT_EQ(static_cast<int>(F::RHalf), 15);
    EXPECT_EQ(static_cast<int>(F::R8), 16);
    EXPECT_EQ(static_cast<int>(F::BGRA32), 20);
    EXPECT_EQ(static_cast<int>(F::RGB111110Float), 21);
    EXPECT_EQ(static_cast<int>(F::R16), 27);
    // The count is one more than the highest number, R16 at 27. A format added at the end has to
    // raise it, or the loops below would pass it by.
    EXPECT_EQ(kRenderTextureFormatCount, 28);
}

TEST(RenderTextureFormatTest, NamesAreUniqueAndReadBack) {
    std::set<std::string_view> names;
    for (int i = 0; i < kRenderTextureFormatCount; ++i) {
        const auto format = static_cast<F>(i);
        const std::string_view name = toString(format);
        // insert reports false in second when the name is already in the set, so two formats
        // sharing a name fail here.
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(renderTextureFormatFromString(name), format) << name;
    }
    EXPECT_EQ(toString(F::ARGBHalf), "ARGBHalf");
    EXPECT_EQ(toString(F::BGRA10101010_XR), "BGRA10101010_XR");
    // 99 is outside the enumeration and still gets a printable name. That name does not read back
    // as a format, and neither does one in the wrong case.
    EXPECT_EQ(toString(static_cast<F>(99)), "Unknown");
    EXPECT_EQ(renderTextureFormatFromString("argbhalf"), std::nullopt);
    EXPECT_EQ(renderTextureFormatFromString("Unknown"), std::nullopt);
}

TEST(HeadlessGraphicsDeviceTest, SupportsTheDefaultSetAndCountsQuestions) {
    HeadlessGraphicsDevice device;
    const std::set<F> expected{F::ARGB32, F::ARGBHalf, F::ARGB4444, F::ARGBFloat, F::RHalf,
                               F::R8,     F::R16,      F::Depth,    F::Default};
    for (int i = 0; i < kRenderTextureFormatCount; ++i) {
        const auto format = static_cast<F>(i);
        EXPECT_EQ(device.supportsRenderTextureFormat(format), expected.count(format) == 1)
            << toString(format);
    }
    // Each call counts, whether the answer is yes or no: one question per format gives 28.
    EXPECT_EQ(device.queryCount(), kRenderTextureFormatCount);
    EXPECT_EQ(device.name(), "Headless");
}

TEST(HeadlessGraphicsDeviceTest, SupportCanBeChanged) {
    // The given set replaces the default one, so ARGBHalf, supported by default, is not supported
    // here.
    HeadlessGraphicsDevice device({F::ARGB32});
    EXPECT_FALSE(device.supportsRenderTextureFormat(F::ARGBHalf));
    device.setSupported(F::ARGBHalf, true);
    EXPECT_TRUE(device.supportsRenderTextureFormat(F::ARGBHalf));
    device.setSupported(F::ARGB32, false);
    EXPECT_FALSE(device.supportsRenderTextureFormat(F::ARGB32));
    // Three questions were asked so far. The two setSupported calls do not count.
    EXPECT_EQ(device.queryCount(), 3);
    device.resetQueryCount();
    EXPECT_EQ(device.queryCount(), 0);

    // Callers hold it through the interface.
    const GraphicsDevice& base = device;
    EXPECT_TRUE(base.supportsRenderTextureFormat(F::ARGBHalf));
    // The question asked through the const interface reaches this device and raises its count from
    // 0 to 1.
    EXPECT_EQ(device.queryCount(), 1);
}

}  // namespace
}  // namespace engine
