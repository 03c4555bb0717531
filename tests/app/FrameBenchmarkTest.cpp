// The --bench-frames recorder: which quality level each frame is drawn at, which frames are
// kept, when it is done and what it prints.

#include "app/FrameBenchmark.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace app {
namespace {

// Records frames 0..count-1, frame i taking (i + 1) ms whole and half a millisecond drawing.
void recordFrames(FrameBenchmark& bench, int count) {
    for (int i = 0; i < count; ++i)
        bench.record((i + 1) * 0.001, 0.0005);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(FrameBenchmarkTest, TheLevelsTakeTurnsInBlocksAfterTheWarmUp) {
    FrameBenchmark bench(100);
    std::vector<int> qualities;
    for (int i = 0; i < 120; ++i) {
        qualities.push_back(bench.quality());
        bench.record(0.01, 0.005);
    }
    // 30 warm-up frames at the first level, then blocks of 20: 2, 1, 0, 2 ...
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(qualities[i], 2) << "frame " << i;
    for (int i = 50; i < 70; ++i)
        EXPECT_EQ(qualities[i], 1) << "frame " << i;
    for (int i = 70; i < 90; ++i)
        EXPECT_EQ(qualities[i], 0) << "frame " << i;
    for (int i = 90; i < 110; ++i)
        EXPECT_EQ(qualities[i], 2) << "frame " << i;
    EXPECT_EQ(qualities[110], 1);
}

TEST(FrameBenchmarkTest, IsDoneOnceEveryLevelHasItsFramesLeavingOutEachBlocksFirstFrames) {
    FrameBenchmark bench(5);
    // Kept: frames 33..37 (quality 2), 53..57 (quality 1), 73..77 (quality 0).
    recordFrames(bench, 77);
    EXPECT_FALSE(bench.done());
    bench.record(0.078, 0.0005);
    EXPECT_TRUE(bench.done());

    std::ostringstream out;
    bench.print(out, 320, 180);
    const std::vector<std::string> lines = linesOf(out.str());
    ASSERT_EQ(lines.size(), 6u) << out.str();
    EXPECT_EQ(lines[0],
              "korvane-wash: bench quality 2 at 320x180, whole frame: 5 frames, p50 36.00 ms, "
              "p95 38.00 ms, p99 38.00 ms, mean 36.00 ms");
    EXPECT_EQ(lines[1],
              "korvane-wash: bench quality 2 at 320x180, drawing: 5 frames, p50 0.50 ms, "
              "p95 0.50 ms, p99 0.50 ms, mean 0.50 ms");
    EXPECT_EQ(lines[2],
              "korvane-wash: bench quality 1 at 320x180, whole frame: 5 frames, p50 56.00 ms, "
              "p95 58.00 ms, p99 58.00 ms, mean 56.00 ms");
    EXPECT_EQ(lines[4],
              "korvane-wash: bench quality 0 at 320x180, whole frame: 5 frames, p50 76.00 ms, "
              "p95 78.00 ms, p99 78.00 ms, mean 76.00 ms");
}

TEST(FrameBenchmarkTest, PrintsNothingForALevelWithoutTimedFrames) {
    FrameBenchmark bench(5);
    // The warm-up and the first block: only quality 2 has frames.
    recordFrames(bench, 50);
    EXPECT_FALSE(bench.done());
    std::ostringstream out;
    bench.print(out, 64, 32);
    const std::vector<std::string> lines = linesOf(out.str());
    ASSERT_EQ(lines.size(), 2u) << out.str();
    EXPECT_NE(lines[0].find("bench quality 2 at 64x32, whole frame: 5 frames"), std::string::npos);
    EXPECT_NE(lines[1].find("bench quality 2 at 64x32, drawing: 5 frames"), std::string::npos);
}

}  // namespace
}  // namespace app
