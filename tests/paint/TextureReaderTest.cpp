#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/services/LogCapture.h"
#include "paint/ReadbackWorkers.h"
#include "paint/TextureReader.h"

namespace paint::test {
namespace {

// What one completion callback saw.
struct Delivery {
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
};

class TextureReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        texture = std::make_shared<engine::Texture>(8, 4);
        texture->fill(0, 0, 0, 200);
        reader.subscribe([this](std::span<const std::uint8_t> rgba, int w, int h) {
            deliveries.push_back({{rgba.begin(), rgba.end()}, w, h});
        });
    }

    // Sets the alpha of every texel.
    void setAlpha(std::uint8_t alpha) {
        auto& data = texture->data();
        for (std::size_t i = 3; i < data.size(); i += 4)
            data[i] = alpha;
    }

    // The alpha of every delivered texel of the last delivery.
    std::vector<int> lastAlphas() const {
        std::vector<int> out;
        for (std::size_t i = 3; i < deliveries.back().rgba.size(); i += 4)
            out.push_back(deliveries.back().rgba[i]);
        return out;
    }

    std::shared_ptr<engine::Texture> texture;
    TextureReader reader;
    std::vector<Delivery> deliveries;
};

// ---- synchronous ----------------------------------------------------------------------------

TEST_F(TextureReaderTest, SynchronousReadbackDeliversBeforeRequestReturns) {
    ASSERT_TRUE(reader.request(texture, 1, false));
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_FALSE(reader.requested());
    EXPECT_EQ(deliveries[0].width, 4);
    EXPECT_EQ(deliveries[0].height, 2);
    EXPECT_EQ(deliveries[0].rgba.size(), 4u * 2u * 4u);
    EXPECT_EQ(lastAlphas(), std::vector<int>(8, 200));
    EXPECT_EQ(reader.sizeRatio(), 4);
    EXPECT_EQ(reader.width(), 4);
    EXPECT_EQ(reader.texels().size(), deliveries[0].rgba.size());
}

TEST_F(TextureReaderTest, DeliversTheAveragedTexels) {
    // Left half clean, right half dirty: the shrunk mask keeps the split.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x)
            texture->texel(x, y)[3] = x < 4 ? 0 : 255;
    }
    texture->texel(0, 0)[3] = 100;  // one block of four averages to 25
    reader.request(texture, 1, false);
    EXPECT_EQ(lastAlphas(), (std::vector<int>{25, 0, 255, 255, 0, 0, 255, 255}));
}

struct RatioCase {
    int width;
    int height;
    int steps;
    int shrunkWidth;
    int shrunkHeight;
    int ratio;
};

class TextureReaderRatio : public ::testing::TestWithParam<RatioCase> {};

TEST_P(TextureReaderRatio, SizeRatioIsTheProductOfTheSideRatios) {
    const RatioCase& c = GetParam();
    TextureReader reader;
    int width = 0;
    int height = 0;
    reader.subscribe([&](std::span<const std::uint8_t> rgba, int w, int h) {
        width = w;
        height = h;
        EXPECT_EQ(rgba.size(), static_cast<std::size_t>(w * h * 4));
    });
    EXPECT_EQ(reader.sizeRatio(), 0);  // nothing requested yet
    reader.request(std::make_shared<engine::Texture>(c.width, c.height), c.steps, false);
    EXPECT_EQ(width, c.shrunkWidth);
    EXPECT_EQ(height, c.shrunkHeight);
    EXPECT_EQ(reader.sizeRatio(), c.ratio);
}

INSTANTIATE_TEST_SUITE_P(Table, TextureReaderRatio,
                         ::testing::Values(RatioCase{256, 256, 3, 32, 32, 64},
                                           RatioCase{5, 3, 2, 2, 1, 6},
                                           RatioCase{256, 256, 0, 256, 256, 1},
                                           RatioCase{2, 2, 3, 2, 2, 1},
                                           RatioCase{64, 2, 2, 16, 2, 4}));

// ---- asynchronous ---------------------------------------------------------------------------

TEST_F(TextureReaderTest, AsynchronousReadbackDeliversOnlyFromUpdate) {
    ASSERT_TRUE(reader.request(texture, 1, true));
    EXPECT_TRUE(reader.requested());
    EXPECT_TRUE(deliveries.empty());
    reader.waitForPendingForTesting();
    EXPECT_TRUE(deliveries.empty());  // done on the worker, not yet delivered
    EXPECT_TRUE(reader.requested());
    reader.update();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_FALSE(reader.requested());
    EXPECT_EQ(deliveries[0].width, 4);
    EXPECT_EQ(lastAlphas(), std::vector<int>(8, 200));
    reader.update();
    EXPECT_EQ(deliveries.size(), 1u);  // delivered once
    EXPECT_EQ(ReadbackWorkers::shared().threadCount(), ReadbackWorkers::kThreadCount);
}

TEST_F(TextureReaderTest, AsynchronousReadbackIsNeverReadyAtTheFirstUpdateAfterItsRequest) {
    ASSERT_TRUE(reader.request(texture, 1, true));
    reader.update();  // the frame that asked: however fast the worker was, nothing yet
    EXPECT_TRUE(deliveries.empty());
    EXPECT_TRUE(reader.requested());
    reader.waitForPendingForTesting();
    reader.update();
    EXPECT_EQ(deliveries.size(), 1u);
}

TEST_F(TextureReaderTest, AsynchronousReadbackShowsTheTexelsAsTheyWereAtRequest) {
    reader.request(texture, 1, true);
    setAlpha(7);  // painted after the request
    reader.waitForPendingForTesting();
    reader.update();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(lastAlphas(), std::vector<int>(8, 200));
}

TEST_F(TextureReaderTest, AFailedAsynchronousReadbackIsReplacedByADirectRead) {
    TextureReader::failNextAsyncReadForTesting();
    reader.request(texture, 1, true);
    setAlpha(7);
    reader.waitForPendingForTesting();
    EXPECT_TRUE(deliveries.empty());
    reader.update();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_FALSE(reader.requested());
    // Read from the texture as it is now, not from the snapshot.
    EXPECT_EQ(lastAlphas(), std::vector<int>(8, 7));
    EXPECT_EQ(deliveries[0].width, 4);

    // The failure was for one readback only.
    reader.request(texture, 1, true);
    setAlpha(9);
    reader.waitForPendingForTesting();
    reader.update();
    EXPECT_EQ(lastAlphas(), std::vector<int>(8, 7));
}

TEST_F(TextureReaderTest, ARequestWhileOneIsOutstandingIsRefused) {
    ASSERT_TRUE(reader.request(texture, 1, true));
    auto other = std::make_shared<engine::Texture>(16, 16);
    EXPECT_FALSE(reader.request(other, 2, true));
    EXPECT_FALSE(reader.request(other, 2, false));
    EXPECT_TRUE(deliveries.empty());
    reader.waitForPendingForTesting();
    reader.update();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].width, 4);  // the first request's
    EXPECT_EQ(reader.sizeRatio(), 4);
    EXPECT_TRUE(reader.request(other, 2, false));
    EXPECT_EQ(deliveries.size(), 2u);
}

TEST_F(TextureReaderTest, AMissingTextureIsRefusedWithAWarning) {
    engine::LogCapture log;
    EXPECT_FALSE(reader.request(nullptr, 1, false));
    EXPECT_FALSE(reader.requested());
    EXPECT_TRUE(deliveries.empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no texture"));
}

TEST_F(TextureReaderTest, ACallbackMayAskForTheNextAsynchronousReadback) {
    int asked = 0;
    reader.subscribe([&](std::span<const std::uint8_t>, int, int) {
        if (asked++ == 0) {
            EXPECT_TRUE(reader.request(texture, 2, true));
        }
    });
    reader.request(texture, 1, true);
    reader.waitForPendingForTesting();
    reader.update();
    EXPECT_TRUE(reader.requested());
    reader.waitForPendingForTesting();
    reader.update();
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[1].width, 2);  // 8 x 4 -> 4 x 2 -> 2 x 2
    EXPECT_EQ(deliveries[1].height, 2);
}

TEST_F(TextureReaderTest, ASynchronousRequestFromACallbackIsRefused) {
    engine::LogCapture log;
    bool accepted = true;
    reader.subscribe([&](std::span<const std::uint8_t>, int, int) {
        accepted = reader.request(texture, 0, false);
    });
    reader.request(texture, 1, false);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(deliveries.size(), 1u);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "must be asynchronous"));
}

// ---- subscriptions --------------------------------------------------------------------------

TEST_F(TextureReaderTest, UnsubscribedCallbacksAreNotCalledAgain) {
    int calls = 0;
    const int id = reader.subscribe([&](std::span<const std::uint8_t>, int, int) { ++calls; });
    reader.request(texture, 1, false);
    reader.unsubscribe(id);
    reader.unsubscribe(id);     // twice: harmless
    reader.unsubscribe(12345);  // unknown: harmless
    reader.request(texture, 1, false);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(deliveries.size(), 2u);  // the fixture's callback stays
}

TEST_F(TextureReaderTest, ACallbackUnsubscribingALaterOneStopsItAtOnce) {
    int laterCalls = 0;
    int laterId = 0;
    reader.subscribe([&](std::span<const std::uint8_t>, int, int) { reader.unsubscribe(laterId); });
    laterId = reader.subscribe([&](std::span<const std::uint8_t>, int, int) { ++laterCalls; });
    reader.request(texture, 1, false);
    reader.request(texture, 1, false);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(deliveries.size(), 2u);
}

TEST_F(TextureReaderTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
    engine::LogCapture log;
    reader.subscribe(
        [](std::span<const std::uint8_t>, int, int) { throw std::runtime_error("boom"); });
    int after = 0;
    reader.subscribe([&](std::span<const std::uint8_t>, int, int) { ++after; });
    reader.request(texture, 1, false);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "boom"));
}

// ---- buffers and release --------------------------------------------------------------------

TEST_F(TextureReaderTest, BuffersAreReusedAfterTheFirstReadbackOfASize) {
    auto mask = std::make_shared<engine::Texture>(256, 256);
    reader.request(mask, 3, false);
    const int afterFirstSync = reader.bufferAllocations();
    EXPECT_GT(afterFirstSync, 0);
    for (int i = 0; i < 4; ++i)
        reader.request(mask, 3, false);
    EXPECT_EQ(reader.bufferAllocations(), afterFirstSync);

    reader.request(mask, 3, true);
    reader.waitForPendingForTesting();
    reader.update();
    const int afterFirstAsync = reader.bufferAllocations();
    EXPECT_GT(afterFirstAsync, afterFirstSync);  // the job's own buffers
    for (int i = 0; i < 4; ++i) {
        reader.request(mask, 3, true);
        reader.waitForPendingForTesting();
        reader.update();
    }
    EXPECT_EQ(reader.bufferAllocations(), afterFirstAsync);
    EXPECT_EQ(deliveries.size(), 10u);
}

TEST_F(TextureReaderTest, ReleaseWithAReadbackInFlightDropsItsResult) {
    auto mask = std::make_shared<engine::Texture>(512, 512);
    reader.request(mask, 3, true);
    reader.release();  // the worker may still be shrinking
    EXPECT_FALSE(reader.requested());
    EXPECT_EQ(reader.sizeRatio(), 0);
    EXPECT_TRUE(reader.texels().empty());
    reader.update();
    EXPECT_TRUE(deliveries.empty());

    // The reader works again afterwards, with the callbacks it had.
    ASSERT_TRUE(reader.request(texture, 1, true));
    reader.waitForPendingForTesting();
    reader.update();
    EXPECT_EQ(deliveries.size(), 1u);
}

TEST(TextureReaderLifetime, DestroyingAReaderWithAReadbackInFlightIsSafe) {
    auto mask = std::make_shared<engine::Texture>(512, 512);
    std::weak_ptr<engine::Texture> watch = mask;
    {
        TextureReader reader;
        reader.subscribe([](std::span<const std::uint8_t>, int, int) { FAIL() << "delivered"; });
        reader.request(mask, 2, true);
    }
    mask.reset();
    // The job copied the texels, so the texture is not kept alive by the worker.
    EXPECT_TRUE(watch.expired());
    // A fresh reader still gets its readback from the same pool.
    TextureReader next;
    int calls = 0;
    next.subscribe([&](std::span<const std::uint8_t>, int, int) { ++calls; });
    next.request(std::make_shared<engine::Texture>(4, 4), 1, true);
    next.waitForPendingForTesting();
    next.update();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace paint::test
