/*
 * Drives a reader that halves a texture a given number of times and hands the texels to its
 * subscribers, either within request() or from a later update(). An asynchronous readback goes
 * through request(), then a worker or the calling thread, then update(); one may be outstanding at
 * a time. After a first full shrink the reader works again on the changed blocks alone, using a
 * change tracker of its own on the texture. Most tests therefore compare a delivery with a fresh
 * full shrink, taken at the moment whose texels it should show. Others cover subscriber lists that
 * change during a call, failed reads, buffer reuse and release.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/services/LogCapture.h"
#include "engine/services/WorkerPool.h"
#include "paint/ReadbackTally.h"
#include "paint/TexelShrinker.h"
#include "paint/TextureReader.h"
#include "tests/paint/TextureReaderTestAccess.h"
#include "tests/support/CaseName.h"

namespace paint::test {
namespace {

// What one completion callback saw.
struct Delivery {
    // An owned copy, because the reader uses its buffers again for later readbacks.
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
};

class TextureReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        texture = std::make_shared<engine::Texture>(8, 4);
        texture->fill(0, 0, 0, 200);
        // Subscribed first, so this callback is there ahead of any a test adds, and deliveries
        // counts every readback that went through.
        reader.subscribe([this](std::span<const std::uint8_t> rgba, int w, int h) {
            deliveries.push_back({{rgba.begin(), rgba.end()}, w, h});
        });
    }

    // Sets the alpha of every texel.
    void setAlpha(std::uint8_t alpha) {
        // Writes the bytes without calling markChanged(), so use it where the moment of reading
        // matters, not the changed area.
        auto& data = texture->data();
        for (std::size_t i = 3; i < data.size(); i += 4)
            data[i] = alpha;
    }

    // The alpha of every delivered texel of the last delivery.
    std::vector<int> lastAlphas() const {
        // Ints rather than bytes, so a failure prints numbers. Needs at least one delivery, since
        // it reads deliveries.back().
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
    // 8 x 4 became 4 x 2, so the ratio is 2 * 2 = 4: one delivered texel stands for four.
    EXPECT_EQ(reader.sizeRatio(), 4);
    EXPECT_EQ(reader.width(), 4);
    EXPECT_EQ(reader.texels().size(), deliveries[0].rgba.size());
}

TEST_F(TextureReaderTest, DeliversTheAveragedTexels) {
    // Left half clean, right half dirty: the shrunk mask keeps the split.
    for (int y = 0; y < 4; ++y) {
        // The split at x = 4 lies between two 2 x 2 blocks, so no block mixes 0 with 255.
        for (int x = 0; x < 8; ++x)
            texture->texel(x, y)[3] = x < 4 ? 0 : 255;
    }
    texture->texel(0, 0)[3] = 100;  // one block of four averages to 25
    reader.request(texture, 1, false);
    EXPECT_EQ(lastAlphas(), (std::vector<int>{25, 0, 255, 255, 0, 0, 255, 255}));
}

// A side longer than 2 is halved at each step, rounding down; a side of 2 or less stays. So 64 x 2
// in two steps is 16 x 2, ratio 4 * 1, and 5 x 3 is 2 x 1 after the first step and stays so, ratio
// 5 / 2 * 3 / 1 = 2 * 3 = 6 in whole numbers.
struct RatioCase {
    int width;
    int height;
    int steps;
    int shrunkWidth;
    int shrunkHeight;
    int ratio;
};
void PrintTo(const RatioCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " in " << c.steps << " steps is " << c.shrunkWidth << "x"
        << c.shrunkHeight << ", ratio " << c.ratio;
}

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
    // Synchronous, so width and height are set by the callback before the next line reads them.
    reader.request(std::make_shared<engine::Texture>(c.width, c.height), c.steps, false);
    EXPECT_EQ(width, c.shrunkWidth);
    EXPECT_EQ(height, c.shrunkHeight);
    EXPECT_EQ(reader.sizeRatio(), c.ratio);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextureReaderRatio,
    ::testing::Values(RatioCase{256, 256, 3, 32, 32, 64}, RatioCase{5, 3, 2, 2, 1, 6},
                      RatioCase{256, 256, 0, 256, 256, 1}, RatioCase{2, 2, 3, 2, 2, 1},
                      RatioCase{64, 2, 2, 16, 2, 4}),
    [](const auto& info) {
        const RatioCase& c = info.param;
        // The step count has to be part of the name: 256 x 256 appears twice, and test names must
        // be unique.
        return engine::test::caseNameOf(std::to_string(c.width) + "x" + std::to_string(c.height),
                                        c.steps, "steps");
    });

// ---- asynchronous ---------------------------------------------------------------------------

TEST_F(TextureReaderTest, AsynchronousReadbackDeliversOnlyFromUpdate) {
    ASSERT_TRUE(reader.request(texture, 1, true));
    EXPECT_TRUE(reader.requested());
    EXPECT_TRUE(deliveries.empty());
    // Waits for the work but hands nothing over; callbacks run from update(), on the thread that
    // calls it.
    reader.waitForPending();
    EXPECT_TRUE(deliveries.empty());  // done on the worker, not yet delivered
    EXPECT_TRUE(reader.requested());
    reader.update();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_FALSE(reader.requested());
    EXPECT_EQ(deliveries[0].width, 4);
    EXPECT_EQ(lastAlphas(), std::vector<int>(8, 200));
    reader.update();
    EXPECT_EQ(deliveries.size(), 1u);  // delivered once
    EXPECT_EQ(engine::WorkerPool::shared().threadCount(), engine::WorkerPool::threadsToStart());
}

TEST_F(TextureReaderTest, AsynchronousReadbackIsNeverReadyAtTheFirstUpdateAfterItsRequest) {
    ASSERT_TRUE(reader.request(texture, 1, true));
    // Without waitForPending() the first update() leaves the readback pending, so timing does not
    // depend on the worker's speed. After waitForPending() a single update() delivers, as the rest
    // of this test shows.
    reader.update();  // the frame that asked: however fast the worker was, nothing yet
    EXPECT_TRUE(deliveries.empty());
    EXPECT_TRUE(reader.requested());
    reader.waitForPending();
    reader.update();
    EXPECT_EQ(deliveries.size(), 1u);
}

TEST_F(TextureReaderTest, AsynchronousReadbackShowsTheTexelsAsTheyWereAtRequest) {
    reader.request(texture, 1, true);
    // The request has already taken its copy of the texels, so 200 must be delivered and not 7.
    setAlpha(7);  // painted after the request
    reader.waitForPending();
    reader.update();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(lastAlphas(), std::vector<int>(8, 200));
}

TEST_F(TextureReaderTest, AFailedAsynchronousReadbackIsReplacedByADirectRead) {
    // Arms one failure, which the next asynchronous read uses up.
    TextureReaderTestAccess::failNextAsyncRead();
    reader.request(texture, 1, true);
    // Makes the two sources distinguishable: the snapshot holds 200, the live texture 7.
    setAlpha(7);
    reader.waitForPending();
    EXPECT_TRUE(deliveries.empty());
    // The failure comes to light here, and the replacement read runs within this call, so the
    // subscriber still gets its one delivery.
    reader.update();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_FALSE(reader.requested());
    // Read from the texture as it is now, not from the snapshot.
    EXPECT_EQ(lastAlphas(), std::vector<int>(8, 7));
    EXPECT_EQ(deliveries[0].width, 4);

    // The failure was for one readback only.
    reader.request(texture, 1, true);
    // Written after the request: delivering 7 shows that this readback used its snapshot again,
    // where a direct read would have given 9.
    setAlpha(9);
    reader.waitForPending();
    reader.update();
    EXPECT_EQ(lastAlphas(), std::vector<int>(8, 7));
}

TEST_F(TextureReaderTest, ARequestWhileOneIsOutstandingIsRefused) {
    ASSERT_TRUE(reader.request(texture, 1, true));
    auto other = std::make_shared<engine::Texture>(16, 16);
    EXPECT_FALSE(reader.request(other, 2, true));
    // A synchronous request is refused too, although it needs no worker: the outstanding readback
    // still owns the reader's state.
    EXPECT_FALSE(reader.request(other, 2, false));
    EXPECT_TRUE(deliveries.empty());
    reader.waitForPending();
    reader.update();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].width, 4);  // the first request's
    // The refused requests must not leave their figures behind: 16 x 16 in two steps would have
    // given a ratio of 16.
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
        // Asks once only; otherwise each delivery would start another readback. That the request
        // is accepted shows the finished one is cleared before its callbacks run.
        if (asked++ == 0) {
            EXPECT_TRUE(reader.request(texture, 2, true));
        }
    });
    reader.request(texture, 1, true);
    reader.waitForPending();
    reader.update();
    // The new request is outstanding although update() has just delivered one.
    EXPECT_TRUE(reader.requested());
    reader.waitForPending();
    reader.update();
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[1].width, 2);  // 8 x 4 -> 4 x 2 -> 2 x 2
    EXPECT_EQ(deliveries[1].height, 2);
}

TEST_F(TextureReaderTest, ASynchronousRequestFromACallbackIsRefused) {
    engine::LogCapture log;
    // Starts as true, so the false checked below can only come from the refused request.
    bool accepted = true;
    reader.subscribe([&](std::span<const std::uint8_t>, int, int) {
        // A synchronous readback here would deliver into the callbacks that are still running.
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
    // The id is the handle for leaving; the fixture's own subscription is left as it is.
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
    // Captures laterId by reference because the later callback does not exist yet. Subscribers run
    // in the order they joined, so this one removes the other before its turn.
    reader.subscribe([&](std::span<const std::uint8_t>, int, int) { reader.unsubscribe(laterId); });
    laterId = reader.subscribe([&](std::span<const std::uint8_t>, int, int) { ++laterCalls; });
    reader.request(texture, 1, false);
    // The second delivery unsubscribes the same id again, which must do nothing.
    reader.request(texture, 1, false);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(deliveries.size(), 2u);
}

TEST_F(TextureReaderTest, ACallbackMayHandOverToNewSubscribersWhileItRuns) {
    // It unsubscribes itself and subscribes enough others that the list grows under the
    // running call, then still reads what it captured: a single pointer, small enough to be
    // kept inside the callback object, so ASan catches the callback being moved or freed
    // under the call. The new ones join from the next delivery on.
    struct HandOver {
        // Lives outside the callback, so its counters can be read after the callback has
        // unsubscribed itself.
        TextureReader* reader = nullptr;
        int id = 0;
        int calls = 0;
        int joinedCalls = 0;
    } handOver{&reader};
    handOver.id = reader.subscribe([h = &handOver](std::span<const std::uint8_t>, int, int) {
        h->reader->unsubscribe(h->id);
        for (int i = 0; i < 32; ++i)
            h->reader->subscribe(
                [h](std::span<const std::uint8_t>, int, int) { ++h->joinedCalls; });
        // Read through the captured pointer after the list has changed, which is the access the
        // test is about.
        ++h->calls;
    });
    reader.request(texture, 1, false);
    EXPECT_EQ(handOver.calls, 1);
    EXPECT_EQ(handOver.joinedCalls, 0);
    // Each of the 32 joined callbacks runs once now, and the one that left is not called again.
    reader.request(texture, 1, false);
    EXPECT_EQ(handOver.calls, 1);
    EXPECT_EQ(handOver.joinedCalls, 32);
    EXPECT_EQ(deliveries.size(), 2u);
}

TEST_F(TextureReaderTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
    engine::LogCapture log;
    reader.subscribe(
        [](std::span<const std::uint8_t>, int, int) { throw std::runtime_error("boom"); });
    int after = 0;
    // Subscribed after the throwing callback, so it is reached only if the exception is caught
    // around each call and not around the whole loop.
    reader.subscribe([&](std::span<const std::uint8_t>, int, int) { ++after; });
    reader.request(texture, 1, false);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "boom"));
}

// ---- buffers and release --------------------------------------------------------------------

TEST_F(TextureReaderTest, BuffersAreReusedAfterTheFirstReadbackOfASize) {
    auto mask = std::make_shared<engine::Texture>(256, 256);
    reader.request(mask, 3, false);
    // Taken after the first readback, which has to size the buffers for this texture and step
    // count.
    const int afterFirstSync = reader.bufferAllocations();
    EXPECT_GT(afterFirstSync, 0);
    for (int i = 0; i < 4; ++i)
        reader.request(mask, 3, false);
    EXPECT_EQ(reader.bufferAllocations(), afterFirstSync);

    // The whole mask changed: a re-shrink on the worker, from a snapshot of its own.
    mask->markAllChanged();
    reader.request(mask, 3, true);
    reader.waitForPending();
    reader.update();
    const int afterFirstAsync = reader.bufferAllocations();
    // An asynchronous job needs buffers that the synchronous path did not, so the count may grow
    // once more here and then has to stay put.
    EXPECT_GT(afterFirstAsync, afterFirstSync);  // the job's own buffers
    EXPECT_EQ(reader.workerReadbacks(), 1);
    // Rounds 0 and 2 change everything and go to the worker; rounds 1 and 3 mark a 12 x 12 patch,
    // which touches 2 x 2 blocks of 8 texels, 256 texels in all, and stays on the calling thread.
    for (int i = 0; i < 4; ++i) {
        // On the worker, then on the calling thread (a small patch), in turn.
        if (i % 2 == 0)
            mask->markAllChanged();
        else
            mask->markChanged(8 * i, 8 * i, 8 * i + 12, 8 * i + 12);
        reader.request(mask, 3, true);
        reader.waitForPending();
        reader.update();
    }
    // The first asynchronous readback plus rounds 0 and 2.
    EXPECT_EQ(reader.workerReadbacks(), 3);
    EXPECT_EQ(reader.bufferAllocations(), afterFirstAsync);
    // One first readback, four synchronous repeats, one first asynchronous readback and four
    // rounds: 1 + 4 + 1 + 4.
    EXPECT_EQ(deliveries.size(), 10u);
}

TEST_F(TextureReaderTest, ReleaseWithAReadbackInFlightDropsItsResult) {
    // Large enough that the worker is likely to be busy still when release() is called.
    auto mask = std::make_shared<engine::Texture>(512, 512);
    reader.request(mask, 3, true);
    reader.release();  // the worker may still be shrinking
    EXPECT_FALSE(reader.requested());
    EXPECT_EQ(reader.sizeRatio(), 0);
    EXPECT_TRUE(reader.texels().empty());
    // The dropped result must not turn up later, even if the worker finishes it after the release.
    reader.update();
    EXPECT_TRUE(deliveries.empty());

    // The reader works again afterwards, with the callbacks it had.
    ASSERT_TRUE(reader.request(texture, 1, true));
    reader.waitForPending();
    reader.update();
    EXPECT_EQ(deliveries.size(), 1u);
}

// ---- incremental readbacks ------------------------------------------------------------------

// The full shrink of the texture as it is now: what every readback must deliver.
std::vector<std::uint8_t> fullShrink(const engine::Texture& texture, int steps) {
    // Fresh buffers on each call, so the reference shares no state with the reader under test. The
    // allocation count is needed for the call and otherwise ignored.
    std::vector<std::uint8_t> scratch;
    std::vector<std::uint8_t> out;
    int allocations = 0;
    TexelShrinker::shrink(texture.data(), texture.width(), texture.height(), steps, scratch, out,
                          allocations);
    return out;
}

// Paints like a brush: random values over a random rectangle of up to `maxSide` texels a side,
// marking just that rectangle changed. Returns the rectangle.
engine::Texture::Region stroke(engine::Texture& texture, std::mt19937& rng, int maxSide) {
    // Both bounds are included, so a stroke is at least one texel a side.
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int w = pick(1, std::min(maxSide, texture.width()));
    const int h = pick(1, std::min(maxSide, texture.height()));
    // Just the corner is used here; the far edges stay 0 until the return value is built. Braces
    // evaluate left to right, so x is drawn before y and one seed repeats the same strokes.
    const engine::Texture::Region r{pick(0, texture.width() - w), pick(0, texture.height() - h), 0,
                                    0};
    for (int y = r.y0; y < r.y0 + h; ++y) {
        for (int x = r.x0; x < r.x0 + w; ++x) {
            std::uint8_t* t = texture.texel(x, y);
            for (int c = 0; c < 4; ++c)
                t[c] = static_cast<std::uint8_t>(pick(0, 255));
        }
    }
    // Regions are half-open, so the far corner is one past the last painted texel.
    texture.markChanged(r.x0, r.y0, r.x0 + w, r.y0 + h);
    return {r.x0, r.y0, r.x0 + w, r.y0 + h};
}

void fillRandomly(engine::Texture& texture, std::mt19937& rng) {
    for (std::uint8_t& value : texture.data())
        value = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 255)(rng));
    // The loop writes the bytes directly, so without this mark an incremental readback would keep
    // its old blocks.
    texture.markAllChanged();
}

// Texels (of a w-wide readback) that differ between two readbacks and lie outside `area`.
int changesOutside(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after,
                   int width, const engine::Texture::Region& area) {
    // Both readbacks must have the same size, and the area is counted in shrunk texels, not in the
    // texture's own.
    int outside = 0;
    for (std::size_t i = 0; i < after.size(); i += 4) {
        const int x = static_cast<int>(i / 4) % width;
        const int y = static_cast<int>(i / 4) / width;
        const bool inside = x >= area.x0 && x < area.x1 && y >= area.y0 && y < area.y1;
        if (!inside && !std::equal(after.begin() + i, after.begin() + i + 4, before.begin() + i))
            ++outside;
    }
    return outside;
}

struct IncrementalCase {
    int width;
    int height;
    int steps;
    bool async;
};

void PrintTo(const IncrementalCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " in " << c.steps << " steps, "
        << (c.async ? "asynchronous" : "synchronous");
}
// Size, steps and mode together make each name unique, using just the letters, digits and
// underscores that test names allow.
std::string incrementalCaseName(const ::testing::TestParamInfo<IncrementalCase>& info) {
    const IncrementalCase& c = info.param;
    return std::to_string(c.width) + "x" + std::to_string(c.height) + "_steps" +
           std::to_string(c.steps) + (c.async ? "_async" : "_sync");
}

class IncrementalReadback : public ::testing::TestWithParam<IncrementalCase> {
  protected:
    void SetUp() override {
        reader.subscribe([this](std::span<const std::uint8_t> rgba, int w, int h) {
            // The reader's span is copied whole on every delivery, so the tests can compare
            // complete images, not just the changed part.
            delivered.assign(rgba.begin(), rgba.end());
            width = w;
            height = h;
            ++deliveries;
        });
    }
    // One readback, carried through to its delivery.
    void read(const std::shared_ptr<engine::Texture>& texture, int steps) {
        // A failed ASSERT in here leaves this function only; the test that called it carries on.
        const int before = deliveries;
        ASSERT_TRUE(reader.request(texture, steps, GetParam().async));
        if (GetParam().async) {
            reader.waitForPending();
            reader.update();
        }
        ASSERT_EQ(deliveries, before + 1);
    }

    TextureReader reader;
    std::vector<std::uint8_t> delivered;
    int width = 0;
    int height = 0;
    int deliveries = 0;
};

TEST_P(IncrementalReadback, ReShrinksOnlyTheChangedBlocksAndMatchesAFullShrink) {
    const IncrementalCase& c = GetParam();
    // The mode is left out of the seed, so the synchronous and asynchronous case of one size and
    // step count paint the same strokes.
    std::mt19937 rng(static_cast<unsigned>(c.width * 131 + c.height * 17 + c.steps));
    auto texture = std::make_shared<engine::Texture>(c.width, c.height);
    fillRandomly(*texture, rng);
    read(texture, c.steps);
    // There is no shrunk copy to build on yet, so the whole texture is worked through.
    EXPECT_TRUE(reader.lastWasFull());
    EXPECT_EQ(delivered, fullShrink(*texture, c.steps));

    for (int round = 0; round < 24; ++round) {
        const std::vector<std::uint8_t> before = delivered;
        // Mostly brush-sized strokes, now and then two of them far apart, or none at all.
        const int strokes = round % 6 == 5 ? 0 : round % 4 == 3 ? 2 : 1;
        // Rounds 5, 11, 17 and 23 paint nothing, rounds 3, 7, 15 and 19 paint twice. Rounds 4, 9,
        // 14 and 19 allow strokes of up to 64 texels a side, which can cover a small texture
        // completely.
        for (int i = 0; i < strokes; ++i)
            stroke(*texture, rng, round % 5 == 4 ? 64 : 12);
        read(texture, c.steps);
        SCOPED_TRACE("round " + std::to_string(round));
        // Tells whether the earlier copy could be built on, not how much changed: on the 1 x 1
        // texture a stroke covers everything and this still has to be false.
        EXPECT_FALSE(reader.lastWasFull());
        ASSERT_EQ(delivered, fullShrink(*texture, c.steps));
        EXPECT_EQ(width, reader.width());
        EXPECT_EQ(height, reader.height());
        // Subscribers updating their copy from the changed area alone miss nothing.
        EXPECT_EQ(changesOutside(before, delivered, width, reader.changedArea()), 0);
        // With nothing painted there is still a delivery, but its changed area is empty, so
        // subscribers have nothing to redo.
        if (strokes == 0) {
            EXPECT_TRUE(reader.changedArea().empty());
        }
    }
}

TEST_P(IncrementalReadback, PaintDuringAReadbackShowsInTheNextOne) {
    const IncrementalCase& c = GetParam();
    std::mt19937 rng(static_cast<unsigned>(c.width + c.height + c.steps + 99));
    auto texture = std::make_shared<engine::Texture>(c.width, c.height);
    fillRandomly(*texture, rng);
    read(texture, c.steps);
    for (int round = 0; round < 8; ++round) {
        stroke(*texture, rng, 12);
        // Worked out before the request, since the texture is painted again before the result
        // arrives.
        const std::vector<std::uint8_t> atRequest = fullShrink(*texture, c.steps);
        ASSERT_TRUE(reader.request(texture, c.steps, c.async));
        stroke(*texture, rng, 12);  // painted before the readback was delivered
        if (c.async) {
            reader.waitForPending();
            reader.update();
        }
        // From round 1 on the expected image also holds the late stroke of the round before, so a
        // change marked while a readback is out must be kept for the next one.
        ASSERT_EQ(delivered, atRequest) << "round " << round;
    }
    // Picks up the late stroke of the last round, which no readback has shown yet.
    read(texture, c.steps);
    EXPECT_EQ(delivered, fullShrink(*texture, c.steps));
}

TEST_P(IncrementalReadback, NoBufferGrowsAfterTheFirstReadback) {
    const IncrementalCase& c = GetParam();
    std::mt19937 rng(7);
    auto texture = std::make_shared<engine::Texture>(c.width, c.height);
    fillRandomly(*texture, rng);
    read(texture, c.steps);
    // The first readback was a full one, so its buffers already fit the largest job this texture
    // can ask for.
    const int afterFirst = reader.bufferAllocations();
    for (int round = 0; round < 10; ++round) {
        // From nothing changed to everything changed: none needs more room.
        if (round % 3 == 1)
            stroke(*texture, rng, 12);
        else if (round % 3 == 2)
            fillRandomly(*texture, rng);
        // Rounds 0, 3, 6 and 9 come here with nothing changed, which must not allocate either.
        read(texture, c.steps);
    }
    EXPECT_EQ(reader.bufferAllocations(), afterFirst);
    EXPECT_EQ(delivered, fullShrink(*texture, c.steps));
}

INSTANTIATE_TEST_SUITE_P(Table, IncrementalReadback, ::testing::ValuesIn([] {
                             std::vector<IncrementalCase> cases;
                             // Odd sides, where halving drops a remainder; a side of 2, which is
                             // not halved further; and a single texel, where no step changes the
                             // size.
                             const std::pair<int, int> sizes[] = {{256, 256}, {64, 48}, {37, 23},
                                                                  {5, 3},     {2, 64},  {1, 1}};
                             for (const auto& [w, h] : sizes) {
                                 // Five step counts in two modes for six sizes: 60 cases. At 0
                                 // steps the delivery is the texture itself, with every texel a
                                 // block of its own.
                                 for (int steps = 0; steps <= 4; ++steps) {
                                     cases.push_back({w, h, steps, false});
                                     cases.push_back({w, h, steps, true});
                                 }
                             }
                             return cases;
                         }()),
                         incrementalCaseName);

// ---- small readbacks on the calling thread -------------------------------------------------

// One asynchronous reader with its tally, as a dirt counter has them, and what it delivered.
struct CountingReader {
    explicit CountingReader(int inlineBlockTexels) {
        // Sets how many texels the changed blocks may cover and still be shrunk on the calling
        // thread; 0 sends every real change to the worker.
        TextureReaderTestAccess::setInlineBlockTexels(reader, inlineBlockTexels);
        tally.setThreshold(128.0f);
        // The callback keeps this object's address, so the object must stay where it was created.
        reader.subscribe([this](std::span<const std::uint8_t> rgba, int width, int) {
            // The tally is updated from the changed area alone, while delivered takes the whole
            // image. A changed area that is too small would thus make the count drift even though
            // the texels match.
            tally.takeChanged(rgba, width, reader.changedArea());
            delivered.assign(rgba.begin(), rgba.end());
            ++deliveries;
        });
    }
    TextureReader reader;
    ReadbackTally tally;
    std::vector<std::uint8_t> delivered;
    int deliveries = 0;
};

struct InlineCase {
    std::string name;
    int steps;
    // The stroke's rectangle; with these steps it is also the changed blocks' rectangle.
    int x0, y0, x1, y1;
    // The expected path, checked through workerReadbacks(); it must not show in the texels, the
    // count or the frame of delivery.
    bool onTheCallingThread;
};

void PrintTo(const InlineCase& c, std::ostream* os) {
    *os << c.name;
}

class InlineReadback : public ::testing::TestWithParam<InlineCase> {};

TEST_P(InlineReadback, DeliversTheSameTexelsAndCountInTheSameFrameAsTheWorker) {
    const InlineCase& c = GetParam();
    std::mt19937 rng(static_cast<unsigned>(c.x1 * 7 + c.y1));
    auto texture = std::make_shared<engine::Texture>(256, 256);
    fillRandomly(*texture, rng);
    // Two readers on one texture, each with its own tracker: this one uses the real limit, the
    // other must hand every change to the worker.
    CountingReader here(TextureReader::kInlineBlockTexels);
    CountingReader worker(0);
    // The first readback shrinks the whole texture: on the worker for both.
    for (CountingReader* r : {&here, &worker}) {
        ASSERT_TRUE(r->reader.request(texture, c.steps, true));
        // No waitForPending() here: the first update() holds the result back, and the second has
        // to deliver it however slow the worker is.
        r->reader.update();
        r->reader.update();
        ASSERT_EQ(r->deliveries, 1);
        EXPECT_EQ(r->reader.workerReadbacks(), 1);
    }
    ASSERT_EQ(here.tally.count(), worker.tally.count());

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int y = c.y0; y < c.y1; ++y) {
            for (int x = c.x0; x < c.x1; ++x)
                texture->texel(x, y)[3] = static_cast<std::uint8_t>(rng() % 256);
        }
        texture->markChanged(c.x0, c.y0, c.x1, c.y1);
        const std::vector<std::uint8_t> atRequest = fullShrink(*texture, c.steps);
        for (CountingReader* r : {&here, &worker})
            ASSERT_TRUE(r->reader.request(texture, c.steps, true));
        // Paint that lands after the request shows in the next readback only.
        texture->texel(c.x0, c.y0)[3] ^= 0x80;
        // Flipping the top bit moves the alpha by 128 whatever it was, so the late paint is a real
        // change. The texel lies inside the stroke's rectangle, so it adds no blocks to the next
        // round and the chosen path stays the same.
        texture->markChanged(c.x0, c.y0, c.x0 + 1, c.y0 + 1);
        for (CountingReader* r : {&here, &worker}) {
            r->reader.update();  // the frame that asked: nothing yet, wherever it ran
            EXPECT_EQ(r->deliveries, round + 1);
            EXPECT_TRUE(r->reader.requested());
            r->reader.update();  // the next frame: delivered
            ASSERT_EQ(r->deliveries, round + 2);
            EXPECT_FALSE(r->reader.lastWasFull());
            // The late texel must be missing here on both paths, so the calling thread has to work
            // from the texels at the request as well.
            ASSERT_EQ(r->delivered, atRequest);
        }
        EXPECT_EQ(here.tally.count(), worker.tally.count());
        EXPECT_EQ(here.reader.changedArea(), worker.reader.changedArea());
        EXPECT_EQ(worker.reader.workerReadbacks(), round + 2);
        // The one is the first full readback. A reader that stays on the calling thread adds none;
        // the other adds one per round, as the worker's reader does above.
        EXPECT_EQ(here.reader.workerReadbacks(), c.onTheCallingThread ? 1 : round + 2);
    }
    // The readback after it catches up with the late paint, on either path.
    for (CountingReader* r : {&here, &worker}) {
        // Just the one late texel has changed since the last request, so this is a very small
        // readback for both.
        ASSERT_TRUE(r->reader.request(texture, c.steps, true));
        r->reader.update();
        r->reader.update();
        EXPECT_EQ(r->delivered, fullShrink(*texture, c.steps));
    }
    EXPECT_EQ(here.tally.count(), worker.tally.count());
}

// The limit is 4096 texels and is itself still allowed: 63 x 65 = 4095 and 64 x 64 = 4096 stay on
// the calling thread, 17 x 241 = 4097 does not. With three halvings the texels under the changed
// blocks count, not the shrunk ones: 40 x 48 = 1920 and 56 x 72 = 4032 stay, 72 x 64 = 4608 goes
// to the worker.
INSTANTIATE_TEST_SUITE_P(
    Table, InlineReadback,
    ::testing::Values(
        // No halvings: every texel is a block, so the rectangles hit the limit exactly.
        InlineCase{"one_texel", 0, 100, 100, 101, 101, true},
        InlineCase{"limit_less_one", 0, 10, 20, 10 + 63, 20 + 65, true},
        InlineCase{"at_the_limit", 0, 30, 40, 30 + 64, 40 + 64, true},
        InlineCase{"limit_plus_one", 0, 5, 7, 5 + 17, 7 + 241, false},
        // The counters' three halvings (8 x 8 blocks): a brush's patch, one block under and
        // one block over the limit, the whole texture.
        InlineCase{"brush_patch_steps3", 3, 96, 64, 136, 112, true},
        InlineCase{"block_under_limit_steps3", 3, 8, 16, 8 + 56, 16 + 72, true},
        InlineCase{"block_over_limit_steps3", 3, 128, 8, 128 + 72, 8 + 64, false},
        InlineCase{"whole_texture_steps3", 3, 0, 0, 256, 256, false}),
    [](const ::testing::TestParamInfo<InlineCase>& info) { return info.param.name; });

TEST_F(TextureReaderTest, AnInlineReadbackReleasedBeforeItsDeliveryIsDropped) {
    auto mask = std::make_shared<engine::Texture>(64, 64);
    std::mt19937 rng(13);
    fillRandomly(*mask, rng);
    // Leaves a shrunk copy behind, so that the next request is an incremental one.
    reader.request(mask, 3, false);
    stroke(*mask, rng, 12);
    ASSERT_TRUE(reader.request(mask, 3, true));
    // The shrink ran on the calling thread, so nothing is left for a worker; just the delivery is
    // pending when release() comes.
    EXPECT_EQ(reader.workerReadbacks(), 0);
    reader.release();
    // Two calls, because the first one after a request would not deliver in any case.
    reader.update();
    reader.update();
    EXPECT_EQ(deliveries.size(), 1u);
    EXPECT_FALSE(reader.requested());
    // The next readback starts from a whole shrink again.
    ASSERT_TRUE(reader.request(mask, 3, true));
    reader.update();
    reader.update();
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_TRUE(reader.lastWasFull());
    EXPECT_EQ(deliveries.back().rgba, fullShrink(*mask, 3));
}

TEST_F(TextureReaderTest, AnotherTextureSizeOrStepCountShrinksInFull) {
    auto mask = std::make_shared<engine::Texture>(64, 64);
    auto other = std::make_shared<engine::Texture>(64, 64);
    std::mt19937 rng(3);
    fillRandomly(*mask, rng);
    fillRandomly(*other, rng);
    struct Step {
        std::shared_ptr<engine::Texture> texture;
        int steps;
        bool full;
    };
    // The reader keeps the copy of one texture at one step count, so going back to mask after
    // other is a full shrink again. The last two steps show that a negative count works like 0:
    // going from 3 to -1 is a change, from -1 to 0 is not.
    const Step sequence[] = {{mask, 2, true}, {mask, 2, false}, {other, 2, true}, {mask, 2, true},
                             {mask, 3, true}, {mask, 3, false}, {mask, -1, true}, {mask, 0, false}};
    for (const Step& step : sequence) {
        // Paints every time, so an incremental step has something to update and a stale copy would
        // show.
        stroke(*step.texture, rng, 12);
        ASSERT_TRUE(reader.request(step.texture, step.steps, false));
        EXPECT_EQ(reader.lastWasFull(), step.full);
        EXPECT_EQ(deliveries.back().rgba, fullShrink(*step.texture, step.steps));
    }
    reader.release();
    stroke(*mask, rng, 12);
    // Same texture and step count as the last readback; it is full because release() gave up the
    // copy.
    reader.request(mask, 0, false);
    EXPECT_TRUE(reader.lastWasFull());
    EXPECT_EQ(deliveries.back().rgba, fullShrink(*mask, 0));
}

TEST_F(TextureReaderTest, AFailedIncrementalReadbackIsReplacedByAFullDirectRead) {
    auto mask = std::make_shared<engine::Texture>(64, 64);
    std::mt19937 rng(5);
    fillRandomly(*mask, rng);
    reader.request(mask, 3, false);
    stroke(*mask, rng, 12);
    TextureReaderTestAccess::failNextAsyncRead();
    reader.request(mask, 3, true);
    // Painted after the request, so the replacement must read the live texture: the check below
    // compares with its present state, both strokes included.
    stroke(*mask, rng, 12);
    reader.waitForPending();
    reader.update();
    EXPECT_TRUE(reader.lastWasFull());
    EXPECT_EQ(deliveries.back().rgba, fullShrink(*mask, 3));
    // And the shrunk copy is sound for the readbacks after it.
    stroke(*mask, rng, 12);
    reader.request(mask, 3, true);
    reader.waitForPending();
    reader.update();
    // The replacement left a complete copy that matches its tracker, so the next readback may be
    // incremental again.
    EXPECT_FALSE(reader.lastWasFull());
    EXPECT_EQ(deliveries.back().rgba, fullShrink(*mask, 3));
}

TEST_F(TextureReaderTest, ReadbacksAndTheRendererTrackChangesApart) {
    auto mask = std::make_shared<engine::Texture>(64, 64);
    std::mt19937 rng(11);
    fillRandomly(*mask, rng);
    reader.request(mask, 3, false);
    // The reader's own tracker; the renderer's region is not counted as one.
    EXPECT_EQ(mask->changeTrackerCount(), 1);
    // The readback leaves the renderer's region alone: it still holds the whole fill.
    EXPECT_EQ(mask->changedRegion(), (engine::Texture::Region{0, 0, 64, 64}));

    // The renderer uploads (takes its region) before the readback: the readback still sees
    // the stroke.
    mask->takeChangedRegion();
    const engine::Texture::Region painted = stroke(*mask, rng, 12);
    // Equals the stroke exactly, which shows that the renderer's region was empty before it and
    // that the reader had added nothing.
    EXPECT_EQ(mask->takeChangedRegion(), painted);
    reader.request(mask, 3, false);
    EXPECT_FALSE(reader.lastWasFull());
    EXPECT_FALSE(reader.changedArea().empty());
    EXPECT_EQ(deliveries.back().rgba, fullShrink(*mask, 3));

    // A readback (sync or async) takes nothing from the renderer.
    const engine::Texture::Region again = stroke(*mask, rng, 12);
    reader.request(mask, 3, true);
    reader.waitForPending();
    reader.update();
    // The renderer's region was emptied before this stroke, so it must hold this stroke alone. It
    // would be empty if the readback had taken it.
    EXPECT_EQ(mask->changedRegion(), again);
    EXPECT_EQ(deliveries.back().rgba, fullShrink(*mask, 3));
}

TEST_F(TextureReaderTest, TheReaderKeepsOneTrackerAndTakesItAlongWhenItLeaves) {
    auto first = std::make_shared<engine::Texture>(16, 16);
    auto second = std::make_shared<engine::Texture>(16, 16);
    reader.request(first, 1, false);
    // Another step count forces a full shrink but stays on the same tracker.
    reader.request(first, 2, false);
    EXPECT_EQ(first->changeTrackerCount(), 1);
    reader.request(second, 1, false);
    // Moving to another texture takes the tracker off the old one; otherwise it would go on
    // gathering changes nobody reads.
    EXPECT_EQ(first->changeTrackerCount(), 0);
    EXPECT_EQ(second->changeTrackerCount(), 1);
    reader.release();
    EXPECT_EQ(second->changeTrackerCount(), 0);
    {
        TextureReader other;
        other.request(second, 1, true);
        // The result is done but not delivered when the reader goes out of scope, and the tracker
        // must come off even so.
        other.waitForPending();
        EXPECT_EQ(second->changeTrackerCount(), 1);
    }
    EXPECT_EQ(second->changeTrackerCount(), 0);
}

TEST_F(TextureReaderTest, ATextureWhoseTexelsDoNotMatchItsSizeIsRefused) {
    engine::LogCapture log;
    // 8 x 4 texels need 128 bytes. With 10 a shrink by width and height would read past the end,
    // so the request is turned down on either path before any work starts.
    texture->data().resize(10);
    EXPECT_FALSE(reader.request(texture, 1, false));
    EXPECT_FALSE(reader.request(texture, 1, true));
    EXPECT_FALSE(reader.requested());
    EXPECT_TRUE(deliveries.empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "not read back"));
}

TEST(TextureReaderLifetime, DestroyingAReaderWithAReadbackInFlightIsSafe) {
    auto mask = std::make_shared<engine::Texture>(512, 512);
    std::weak_ptr<engine::Texture> watch = mask;
    {
        TextureReader reader;
        // Reports a failure if it runs at all: update() is not called, and the destructor must not
        // deliver what is pending.
        reader.subscribe([](std::span<const std::uint8_t>, int, int) { FAIL() << "delivered"; });
        reader.request(mask, 2, true);
    }
    // Gives up the test's own reference, the last one unless the reader or its job still holds the
    // texture.
    mask.reset();
    // The job copied the texels, so the texture is not kept alive by the worker.
    EXPECT_TRUE(watch.expired());
    // A fresh reader still gets its readback from the same pool.
    TextureReader next;
    int calls = 0;
    next.subscribe([&](std::span<const std::uint8_t>, int, int) { ++calls; });
    // Nothing in the test holds this texture after the call, so the readback must not rely on its
    // caller to keep it alive.
    next.request(std::make_shared<engine::Texture>(4, 4), 1, true);
    next.waitForPending();
    next.update();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace paint::test
