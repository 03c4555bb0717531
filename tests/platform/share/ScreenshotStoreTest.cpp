/*
 * Checks how screenshots are named, stored and kept apart. The name comes from the local time
 * alone, and because its digits are not padded, different times can give the same name. The store
 * then compares contents: the same picture is found again under its name, while a different one
 * gets a number at the end. Expected file contents come from the same PNG encoder, so the
 * comparison is byte for byte.
 */
#include "platform/share/ScreenshotStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/AtomicFile.h"
#include "engine/services/PngEncoder.h"
#include "tests/support/LocalTime.h"
#include "tests/support/TempFolder.h"

namespace platform {
namespace {

std::tm localTime(int year, int month, int day, int hour, int minute, int second) {
    return engine::test::localCalendar(year, month, day, hour, minute, second);
}

// A picture of 4 by 2 pixels at 4 bytes each, 32 bytes all set to the shade. Different shades give
// pictures whose files differ, which the tests on equal names rely on.
engine::ScreenImage picture(std::uint8_t shade) {
    engine::ScreenImage image;
    image.width = 4;
    image.height = 2;
    image.rgba.assign(4 * 2 * 4, shade);
    return image;
}

struct NameCase {
    std::tm time;
    std::string name;
};

TEST(ScreenshotStoreTest, TheNameHoldsTheDateAndTimeDigitsWithoutLeadingZeros) {
    // Each part is written as a plain number: 5 January 2027 at 09:03:07 gives 2027, 1, 5 and then
    // 9, 3, 7, so 202715_937. Midnight still gives one zero for each part, 000.
    const std::vector<NameCase> cases = {
        {localTime(2026, 12, 31, 12, 5, 9), "TempImages20261231_1259"},
        {localTime(2027, 1, 5, 9, 3, 7), "TempImages202715_937"},
        {localTime(2026, 10, 10, 0, 0, 0), "TempImages20261010_000"},
        {localTime(2026, 6, 1, 23, 59, 59), "TempImages202661_235959"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScreenshotStore::nameFor(c.time), c.name);
    }
}

TEST(ScreenshotStoreTest, APictureIsSavedAsPngInTheKorvaneFolder) {
    engine::test::TempFolder data("share");
    const ScreenshotStore store(data.path());
    const auto file = store.save(picture(200), localTime(2026, 12, 31, 12, 5, 9));
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, data / "Korvane" / "TempImages20261231_1259.png");
    const std::vector<std::uint8_t> expected = engine::PngEncoder::encode(picture(200));
    EXPECT_EQ(engine::AtomicFile::read(*file), std::string(expected.begin(), expected.end()));
}

TEST(ScreenshotStoreTest, AnEarlierDifferentPictureUnderTheSameNameIsNeverOverwritten) {
    engine::test::TempFolder data("share");
    const ScreenshotStore store(data.path());
    // 01:11:05 and 11:01:05 of one day give the same digits.
    const auto first = store.save(picture(10), localTime(2026, 3, 4, 1, 11, 5));
    const auto second = store.save(picture(20), localTime(2026, 3, 4, 11, 1, 5));
    // Same time as the second but another shade, so both the plain name and -2 are taken by
    // different pictures and the number goes on to 3.
    const auto third = store.save(picture(30), localTime(2026, 3, 4, 11, 1, 5));
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->filename(), "TempImages202634_1115.png");
    EXPECT_EQ(second->filename(), "TempImages202634_1115-2.png");
    EXPECT_EQ(third->filename(), "TempImages202634_1115-3.png");
    const std::vector<std::uint8_t> firstPng = engine::PngEncoder::encode(picture(10));
    // The first file must still hold its own picture after two more saves under the same digits.
    EXPECT_EQ(engine::AtomicFile::read(*first), std::string(firstPng.begin(), firstPng.end()));
}

TEST(ScreenshotStoreTest, TheSamePictureAgainIsFoundUnderItsName) {
    engine::test::TempFolder data("share");
    const ScreenshotStore store(data.path());
    const std::tm at = localTime(2026, 3, 4, 1, 11, 5);
    const auto first = store.save(picture(10), at);
    // The bytes match the file already there, so its path is returned and no numbered copy is
    // made.
    const auto again = store.save(picture(10), at);
    ASSERT_TRUE(first && again);
    EXPECT_EQ(*again, *first);
    EXPECT_FALSE(std::filesystem::exists(data / "Korvane" / "TempImages202634_1115-2.png"));
}

TEST(ScreenshotStoreTest, AnEmptyPictureIsRefusedWithAReason) {
    engine::test::TempFolder data("share");
    std::string error;
    // A default image has no pixels. The refusal comes before the folder is made, so a failed save
    // leaves nothing behind on disk.
    EXPECT_FALSE(ScreenshotStore(data.path()).save({}, localTime(2026, 1, 1, 0, 0, 0), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(data / "Korvane"));
}

}  // namespace
}  // namespace platform
