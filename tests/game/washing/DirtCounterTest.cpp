#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/washing/ExtensionMethods.h"
#include "game/washing/P3dChannelCounter_Optimized.h"
#include "game/washing/Paint3D_AlphaChannelCounter.h"
#include "paint/PaintTexture.h"
#include "paint/Paintable.h"
#include "paint/TexelShrinker.h"
#include "paint/TextureReader.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/game/washing/P3dChannelCounterTestAccess.h"
#include "tests/paint/TextureReaderTestAccess.h"

namespace {

// The game classes under test.
using namespace game;

using engine::test::TestRuntime;

// Sets the alpha of the first `dirtyBlocks` 8 x 8 blocks (in row order) to `alpha` and of the
// others to 0: each block is one pixel of a 3-step readback of a 256 x 256 texture.
void paintBlocks(engine::Texture& t, int dirtyBlocks, std::uint8_t alpha = 255) {
    for (int y = 0; y < t.height(); ++y) {
        for (int x = 0; x < t.width(); ++x) {
            const int block = (y / 8) * (t.width() / 8) + x / 8;
            t.texel(x, y)[3] = block < dirtyBlocks ? alpha : 0;
        }
    }
    t.markAllChanged();
}

// A washable's counting parts on one object: renderer, paintable, a 256 x 256 dirt texture,
// the pixel counter and the clean-fraction counter.
struct Washable {
    paint::PaintTexture* texture = nullptr;
    P3dChannelCounter_Optimized* pixels = nullptr;
    Paint3D_AlphaChannelCounter* counter = nullptr;

    // What the spray would do: change the mask and mark the texture painted.
    void leaveDirtyBlocks(int dirtyBlocks) const {
        paintBlocks(*texture->current(), dirtyBlocks);
        texture->markModified();
    }
    void settle() const { P3dChannelCounterTestAccess::reader(*pixels).waitForPending(); }
};

// The initial mask has `initialDirtyBlocks` dirty readback pixels of alpha `alpha`.
Washable makeWashable(TestRuntime& rt, bool async, int initialDirtyBlocks = 1024,
                      float target = 90.0f, std::uint8_t alpha = 255) {
    auto& o = rt.scene().createObject("Car");
    o.setActive(false);  // fields are set before anything comes to life
    auto mask = std::make_shared<engine::Texture>(256, 256);
    paintBlocks(*mask, initialDirtyBlocks, alpha);
    auto material = std::make_shared<engine::Material>("Korvane/Legacy/Dirt/Solid");
    material->setTexture("_DirtTex", mask);
    o.addComponent<engine::MeshRenderer>()->setSharedMaterial(material);
    o.addComponent<paint::Paintable>();
    Washable w;
    w.texture = o.addComponent<paint::PaintTexture>();
    w.pixels = o.addComponent<P3dChannelCounter_Optimized>();
    w.pixels->PaintableTexture = engine::refTo(w.texture);
    w.pixels->Async = async;
    w.counter = o.addComponent<Paint3D_AlphaChannelCounter>();
    w.counter->TargetPercentage = target;
    o.setActive(true);
    return w;
}

TEST(DirtCounterTest, FirstCountOfAFullyDirtyTextureIsEveryTexel) {
    TestRuntime rt;
    Washable w = makeWashable(rt, false);
    rt.frames(1);
    EXPECT_TRUE(w.pixels->isInitialized);
    EXPECT_EQ(w.pixels->TotalAlpha, 65536);  // 32 x 32 readback pixels x ratio 64
    EXPECT_EQ(P3dChannelCounterTestAccess::reader(*w.pixels).sizeRatio(), 64);
    rt.frames(1);
    EXPECT_TRUE(w.counter->P3d_HasAssigned);
    EXPECT_FLOAT_EQ(w.counter->AlphaRatio, 1.0f);
}

TEST(DirtCounterTest, WorkedExampleFromFirstCountToWashed) {
    TestRuntime rt;
    Washable w = makeWashable(rt, false, 1000, 90.0f);
    rt.frames(2);
    ASSERT_TRUE(w.counter->P3d_HasAssigned);
    EXPECT_EQ(w.pixels->TotalAlpha, 64000);
    EXPECT_FLOAT_EQ(w.counter->desiredTotalPixels, 57600.0f);
    EXPECT_NEAR(w.counter->desiredPercentage, 111.11f, 0.01f);

    w.leaveDirtyBlocks(300);
    rt.frames(2);  // counted after the updates of one frame, seen by the next
    EXPECT_EQ(w.pixels->CountA, 19200);
    EXPECT_FLOAT_EQ(w.counter->AlphaRatio, 0.3f);
    EXPECT_FLOAT_EQ(w.counter->WashedPercentage, 70.0f);
    EXPECT_NEAR(w.counter->GetAlphaPercentage(false), 77.78f, 0.01f);
    EXPECT_NEAR(w.counter->GetAlphaPercentage(true), 22.22f, 0.01f);
    EXPECT_FLOAT_EQ(w.counter->GetPixelsCount(false), 44800.0f);
    EXPECT_FLOAT_EQ(w.counter->GetPixelsCount(true), 57600.0f - 44800.0f);

    w.leaveDirtyBlocks(100);
    rt.frames(2);
    EXPECT_GE(w.counter->WashedPercentage, w.counter->TargetPercentage);  // washed at exactly 90
    EXPECT_FLOAT_EQ(w.counter->GetAlphaPercentage(false), 100.0f);
    w.leaveDirtyBlocks(101);
    rt.frames(2);
    EXPECT_LT(w.counter->WashedPercentage, w.counter->TargetPercentage);
    EXPECT_NEAR(w.counter->WashedPercentage, 89.9f, 0.01f);
    w.leaveDirtyBlocks(0);
    rt.frames(2);
    EXPECT_FLOAT_EQ(w.counter->GetAlphaPercentage(false), 100.0f);  // stays 100 beyond the target
    EXPECT_FLOAT_EQ(w.counter->GetPixelsCount(false), 57600.0f);    // capped at the needed texels
}

TEST(DirtCounterTest, AlphaAtTheThresholdCountsAndJustBelowDoesNot) {
    struct Case {
        std::uint8_t alpha;
        int total;
    };
    for (const Case c : {Case{128, 65536}, Case{127, 0}, Case{255, 65536}}) {
        TestRuntime rt;
        Washable w = makeWashable(rt, false, 1024, 90.0f, c.alpha);
        rt.frames(1);
        EXPECT_EQ(w.pixels->CountA, c.total) << int(c.alpha);
        EXPECT_EQ(w.pixels->isInitialized, c.total != 0);
    }
}

TEST(DirtCounterTest, AMaskWithNoDirtNeverInitializes) {
    TestRuntime rt;
    Washable w = makeWashable(rt, false, 0);
    rt.frames(10);
    EXPECT_FALSE(w.pixels->isInitialized);
    EXPECT_FALSE(w.counter->P3d_HasAssigned);
    EXPECT_FLOAT_EQ(w.counter->GetPixelsCount(false), 0.0f);
    EXPECT_FLOAT_EQ(w.counter->GetPixelsCount(true), 0.0f);
    EXPECT_FLOAT_EQ(w.counter->GetAlphaPercentage(false), 0.0f);
    EXPECT_FLOAT_EQ(w.counter->GetAlphaPercentage(true), 100.0f);
    EXPECT_FLOAT_EQ(w.counter->desiredTotalPixels, 0.0f);
}

TEST(DirtCounterTest, TheLastStrokeIsCountedWithoutFurtherPaint) {
    for (const bool async : {true, false}) {
        SCOPED_TRACE(async ? "async" : "sync");
        TestRuntime rt;
        Washable w = makeWashable(rt, async, 1000);
        rt.frames(1);  // request in flight
        w.settle();
        rt.frames(1);  // the finished readback is taken up now
        ASSERT_TRUE(w.pixels->isInitialized);
        EXPECT_EQ(w.pixels->TotalAlpha, 64000);

        // Paint once, then stop: the readback of that stroke is still counted.
        w.leaveDirtyBlocks(500);
        rt.frames(1);  // requests
        w.settle();
        rt.frames(1);
        EXPECT_EQ(w.pixels->CountA, 32000);
        rt.frames(2);  // the counter takes it up too
        EXPECT_FLOAT_EQ(w.counter->WashedPercentage, 50.0f);
        // Nothing painted since: no further readback is asked for.
        EXPECT_FALSE(P3dChannelCounterTestAccess::reader(*w.pixels).requested());
        EXPECT_EQ(w.pixels->CountA, 32000);
    }
}

TEST(DirtCounterTest, SyncCountIncludesTheReadbackRequestedInTheSameFrame) {
    TestRuntime rt;
    Washable w = makeWashable(rt, false, 1000);
    rt.frames(1);
    w.leaveDirtyBlocks(10);
    rt.frames(1);
    EXPECT_EQ(w.pixels->CountA, 640);
}

TEST(DirtCounterTest, ALaterCountAboveTheFirstNeverGoesNegative) {
    TestRuntime rt;
    Washable w = makeWashable(rt, false, 500);
    rt.frames(2);
    w.leaveDirtyBlocks(1024);
    rt.frames(2);
    EXPECT_FLOAT_EQ(w.counter->AlphaRatio, 1.0f);
    EXPECT_FLOAT_EQ(w.counter->WashedPercentage, 0.0f);
    EXPECT_FLOAT_EQ(w.counter->GetPixelsCount(false), 0.0f);
}

TEST(DirtCounterTest, IntervalSpacesTheReadbacks) {
    TestRuntime rt;
    Washable w = makeWashable(rt, false, 1000);
    w.pixels->Interval = 0.5f;
    rt.frames(1);
    for (int i = 0; i < 10; ++i) {  // painted every frame for 10 frames (1/6 s)
        w.leaveDirtyBlocks(900 - i);
        rt.frames(1);
    }
    // Only the first frame's readback ran; the next may come after half a second.
    EXPECT_EQ(w.pixels->CountA, 64000);
    for (int i = 0; i < 25; ++i) {
        w.leaveDirtyBlocks(800);
        rt.frames(1);
    }
    EXPECT_EQ(w.pixels->CountA, 800 * 64);
}

TEST(DirtCounterTest, ReadbackBufferIsReusedWhileTheSizeStaysTheSame) {
    TestRuntime rt;
    Washable w = makeWashable(rt, false, 1000);
    rt.frames(1);
    const std::uint8_t* first = P3dChannelCounterTestAccess::pixels(*w.pixels)->data();
    w.leaveDirtyBlocks(10);
    rt.frames(1);
    EXPECT_EQ(P3dChannelCounterTestAccess::pixels(*w.pixels)->data(), first);
    // A readback of another length replaces the stored array.
    std::vector<std::uint8_t> small(16, 255);
    w.pixels->OnReadbackComplete(small);
    EXPECT_EQ(P3dChannelCounterTestAccess::pixels(*w.pixels)->size(), 16u);
}

// What a brush does: sets the alpha over [x0, x1) x [y0, y1) and marks only that changed.
void paintRect(engine::Texture& t, int x0, int y0, int x1, int y1, std::uint8_t alpha) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            t.texel(x, y)[3] = alpha;
    }
    t.markChanged(x0, y0, x1, y1);
}

// The count a fresh readback of the whole mask gives: dirty pixels of its 3-step shrink,
// scaled back to texels.
int countFromScratch(const engine::Texture& t) {
    std::vector<std::uint8_t> scratch;
    std::vector<std::uint8_t> out;
    int allocations = 0;
    paint::TexelShrinker::shrink(t.data(), t.width(), t.height(), 3, scratch, out, allocations);
    int dirty = 0;
    for (std::size_t i = 3; i < out.size(); i += 4)
        dirty += out[i] >= 128 ? 1 : 0;
    return dirty * 64;
}

TEST(DirtCounterTest, CountsFollowSmallStrokesExactly) {
    struct Stroke {
        int x0, y0, x1, y1;
        std::uint8_t alpha;
    };
    // Strokes washing, partly washing and re-dirtying parts of blocks, across block edges.
    const Stroke strokes[] = {{3, 5, 15, 17, 0},       {100, 100, 112, 112, 0},
                              {0, 0, 4, 8, 40},        {4, 0, 8, 8, 255},
                              {250, 244, 256, 256, 0}, {96, 96, 120, 104, 255},
                              {30, 200, 31, 201, 0},   {100, 100, 104, 112, 90}};
    for (const bool async : {false, true}) {
        SCOPED_TRACE(async ? "async" : "sync");
        TestRuntime rt;
        Washable w = makeWashable(rt, async, 1024);
        rt.frames(1);
        w.settle();
        rt.frames(1);
        ASSERT_EQ(w.pixels->TotalAlpha, 65536);
        engine::Texture& mask = *w.texture->current();
        for (const Stroke& s : strokes) {
            paintRect(mask, s.x0, s.y0, s.x1, s.y1, s.alpha);
            w.texture->markModified();
            rt.frames(1);
            if (async) {
                w.settle();
                rt.frames(1);  // delivered and counted without another stroke
            }
            ASSERT_EQ(w.pixels->CountA, countFromScratch(mask))
                << "after the stroke at " << s.x0 << ", " << s.y0;
        }
        EXPECT_LT(w.pixels->CountA, 65536);
        EXPECT_FALSE(P3dChannelCounterTestAccess::reader(*w.pixels)
                         .lastWasFull());  // the strokes were read incrementally
    }
}

TEST(DirtCounterTest, CountsArriveTheFrameAfterTheirRequestWhereverTheShrinkRuns) {
    // Brush-sized readbacks are re-shrunk on the main thread, larger ones on the worker pool;
    // a second washable sends every readback to the worker, as all of them once went.
    struct Patch {
        const char* name;
        int x0, y0, x1, y1;
        std::uint8_t alpha;
        bool onTheMainThread;
    };
    const Patch patches[] = {
        {"a brush's patch", 100, 100, 140, 148, 0, true},
        {"one block under the limit", 8, 16, 64, 88, 0, true},
        {"at the limit", 64, 64, 128, 128, 90, true},
        {"one block over the limit", 128, 8, 200, 72, 0, false},
        {"the whole mask", 0, 0, 256, 256, 255, false},
        {"a brush's patch again", 30, 200, 70, 240, 0, true},
    };
    static_assert(56 * 72 < paint::TextureReader::kInlineBlockTexels);
    static_assert(64 * 64 == paint::TextureReader::kInlineBlockTexels);
    static_assert(72 * 64 > paint::TextureReader::kInlineBlockTexels);
    TestRuntime rt;
    Washable here = makeWashable(rt, true, 1024);
    Washable worker = makeWashable(rt, true, 1024);
    paint::TextureReader& hereReader = P3dChannelCounterTestAccess::reader(*here.pixels);
    paint::TextureReader& workerReader = P3dChannelCounterTestAccess::reader(*worker.pixels);
    paint::TextureReaderTestAccess::setInlineBlockTexels(workerReader, 0);
    rt.frames(2);  // the first readbacks, of the whole masks, are counted
    ASSERT_TRUE(here.pixels->isInitialized);
    ASSERT_EQ(here.pixels->TotalAlpha, 65536);
    ASSERT_EQ(worker.pixels->TotalAlpha, 65536);

    for (const Patch& p : patches) {
        SCOPED_TRACE(p.name);
        const int hereOnWorker = hereReader.workerReadbacks();
        const int workerOnWorker = workerReader.workerReadbacks();
        for (const Washable* w : {&here, &worker}) {
            paintRect(*w->texture->current(), p.x0, p.y0, p.x1, p.y1, p.alpha);
            w->texture->markModified();
        }
        const int before = here.pixels->CountA;
        rt.frames(1);  // asked for
        EXPECT_EQ(here.pixels->CountA, before);
        EXPECT_EQ(worker.pixels->CountA, before);
        rt.frames(1);  // delivered and counted
        const int expected = countFromScratch(*here.texture->current());
        EXPECT_NE(expected, before);
        EXPECT_EQ(here.pixels->CountA, expected);
        EXPECT_EQ(worker.pixels->CountA, expected);
        EXPECT_EQ(hereReader.workerReadbacks() - hereOnWorker, p.onTheMainThread ? 0 : 1);
        EXPECT_EQ(workerReader.workerReadbacks() - workerOnWorker, 1);
    }
}

TEST(ExtensionMethodsTest, ConvertsBetweenRatiosAndPercentages) {
    EXPECT_FLOAT_EQ(ExtensionMethods::ToPercentage(0.25f), 25.0f);
    EXPECT_FLOAT_EQ(ExtensionMethods::ToRatio(25.0f), 0.25f);
}

}  // namespace
