#include "game/resume/LevelSnapshotCodec.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "game/resume/MaskPackCache.h"
#include "tests/support/CaseName.h"

namespace game::test {
namespace {

// A level in play: one washable half washed, one clean without a mask, one not yet counted.
LevelSnapshot sampleSnapshot() {
    LevelSnapshot s;
    s.level = 4;
    s.playTime = 73.25f;
    s.position = {1.5f, 0.0f, -7.25f};
    s.heading = glm::angleAxis(glm::radians(130.0f), engine::Vec3{0.0f, 1.0f, 0.0f});
    s.pitch = glm::angleAxis(glm::radians(-12.5f), engine::Vec3{1.0f, 0.0f, 0.0f});
    s.nozzle = 2;
    WashableSnapshot car;
    car.path = "Yard/Car/Body";
    car.counted = true;
    car.totalDirt = 60000;
    car.dirtLeft = 31000;
    car.maskWidth = 64;
    car.maskHeight = 32;
    std::mt19937 dice(7);
    for (int i = 0; i < 64 * 32; ++i)
        car.maskAlpha.push_back(i % 64 < 30 ? 0 : static_cast<std::uint8_t>(dice() % 256));
    WashableSnapshot bench;
    bench.path = "Yard/Bench";
    bench.clean = true;
    bench.counted = true;
    bench.totalDirt = 9000;
    bench.dirtLeft = 400;
    WashableSnapshot fresh;
    fresh.path = "Yard/Bench#2";
    fresh.maskWidth = 3;
    fresh.maskHeight = 2;
    fresh.maskAlpha = {255, 255, 255, 255, 255, 255};
    s.washables = {car, bench, fresh};
    return s;
}

TEST(LevelSnapshotCodecTest, ASnapshotReadsBackExactly) {
    const LevelSnapshot s = sampleSnapshot();
    const std::string bytes = LevelSnapshotCodec::encode(s);
    EXPECT_EQ(bytes.substr(0, 8), "KVWLEVEL");
    EXPECT_EQ(LevelSnapshotCodec::decode(bytes), s);
    // The masks are packed: well under their raw size.
    EXPECT_LT(bytes.size(), 64u * 32u);
}

// Saves in a row through one cache, as a level in play makes them: each file must be the one
// packing every mask afresh gives, and only the masks that changed are packed again.
TEST(LevelSnapshotCodecTest, SavesThroughAMaskCacheAreTheFreshBytesAndPackOnlyChangedMasks) {
    LevelSnapshot s = sampleSnapshot();
    MaskPackCache cache;
    ASSERT_EQ(LevelSnapshotCodec::encode(s, &cache), LevelSnapshotCodec::encode(s));
    EXPECT_EQ(cache.packCount(), 2u);  // the bench has no mask

    s.playTime += 5.0f;
    ASSERT_EQ(LevelSnapshotCodec::encode(s, &cache), LevelSnapshotCodec::encode(s));
    EXPECT_EQ(cache.packCount(), 2u) << "unchanged masks are packed again";

    // One texel of the car washed a step: the car's mask is packed again, the other is not.
    s.washables[0].maskAlpha[40] ^= 1;
    const std::string once = LevelSnapshotCodec::encode(s, &cache);
    ASSERT_EQ(once, LevelSnapshotCodec::encode(s));
    EXPECT_EQ(LevelSnapshotCodec::decode(once), s);
    EXPECT_EQ(cache.packCount(), 3u);

    // Two washables swap their masks' contents: each is known by its path, not its bytes.
    std::swap(s.washables[0].maskAlpha, s.washables[2].maskAlpha);
    std::swap(s.washables[0].maskWidth, s.washables[2].maskWidth);
    std::swap(s.washables[0].maskHeight, s.washables[2].maskHeight);
    EXPECT_EQ(LevelSnapshotCodec::decode(LevelSnapshotCodec::encode(s, &cache)), s);
    EXPECT_EQ(cache.packCount(), 5u);
}

struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
    const char* says;  // part of the reason given
};

void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class DamagedSnapshotTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSnapshotTest, IsRefusedWithItsReason) {
    std::string bytes = LevelSnapshotCodec::encode(sampleSnapshot());
    GetParam().apply(bytes);
    try {
        LevelSnapshotCodec::decode(bytes);
        FAIL() << "decoded";
    } catch (const LevelStateFormatError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
    }
}

// Puts a little-endian u32 at `at`.
void put32(std::string& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedSnapshotTest,
    ::testing::Values(
        Damage{"Empty", [](std::string& b) { b.clear(); }, "not a level state"},
        Damage{"Foreign", [](std::string& b) { b = "{\"MusicOn\":true}" + b; },
               "not a level state"},
        Damage{"HeaderCut", [](std::string& b) { b.resize(12); }, "header"},
        Damage{"Truncated", [](std::string& b) { b.resize(b.size() / 2); }, "bytes after"},
        Damage{"LastByteCut", [](std::string& b) { b.pop_back(); }, "bytes after"},
        Damage{"Padded", [](std::string& b) { b += '\0'; }, "bytes after"},
        Damage{"FlippedMaskByte", [](std::string& b) { b[b.size() - 40] ^= 0x10; }, "checksum"},
        Damage{"FlippedPlayTime", [](std::string& b) { b[30] ^= 0x01; }, "checksum"},
        Damage{"NewerVersion", [](std::string& b) { put32(b, 8, 2); }, "version 2"}),
    engine::test::NameFromField<&Damage::name>{});

TEST(LevelSnapshotCodecTest, EveryCutOfAFileIsRefused) {
    const std::string bytes = LevelSnapshotCodec::encode(sampleSnapshot());
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_THROW(LevelSnapshotCodec::decode(bytes.substr(0, size)), LevelStateFormatError)
            << size;
}

TEST(LevelSnapshotCodecTest, ValuesNoGameWritesAreRefusedEvenWithAGoodChecksum) {
    LevelSnapshot s = sampleSnapshot();
    s.level = 10;
    EXPECT_THROW(LevelSnapshotCodec::decode(LevelSnapshotCodec::encode(s)), LevelStateFormatError);
    s = sampleSnapshot();
    s.playTime = -1.0f;
    EXPECT_THROW(LevelSnapshotCodec::decode(LevelSnapshotCodec::encode(s)), LevelStateFormatError);
    s = sampleSnapshot();
    s.playTime = std::numeric_limits<float>::infinity();
    EXPECT_THROW(LevelSnapshotCodec::decode(LevelSnapshotCodec::encode(s)), LevelStateFormatError);
}

}  // namespace
}  // namespace game::test
