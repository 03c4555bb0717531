/*
 * Collects frame times for three quality levels and prints their percentiles. The level follows
 * from the frame counter alone, and record() moves that counter on, so quality() must be read
 * before the frame is drawn and record() called once after it. Once done() is true, further times
 * are no longer kept.
 */
#include "app/FrameBenchmark.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace app {

namespace {

// The levels take turns in blocks of this many frames, and the first frames of each block
// are left out of the timing (the previous level's last frame may still be finishing in
// them).
constexpr long long kBlock = 20;
// With blocks of 20 this leaves 17 timed frames per block.
constexpr long long kSettle = 3;
// Frames left out at the start (shader builds, first uploads).
constexpr long long kWarmup = 30;
// The position in this list is also the index into whole_ and drawing_, so slot 0 holds quality 2.
constexpr int kQualities[] = {2, 1, 0};

void printTimes(std::ostream& out, std::vector<double> samples, const std::string& label) {
    if (samples.empty())
        return;
    std::sort(samples.begin(), samples.end());
    // Picks the nearest sample without interpolating: for p95 of 100 samples, 0.95 * 99 + 0.5 =
    // 94.55 gives index 94.
    const auto pct = [&](double p) {
        const std::size_t i = static_cast<std::size_t>(
            std::min<double>(static_cast<double>(samples.size() - 1),
                             p * static_cast<double>(samples.size() - 1) + 0.5));
        return samples[i] * 1000.0;
    };
    double sum = 0.0;
    for (double v : samples)
        sum += v;
    char line[256];
    std::snprintf(line, sizeof line,
                  "korvane-wash: bench %s: %zu frames, p50 %.2f ms, p95 %.2f ms, p99 %.2f ms, "
                  "mean %.2f ms",
                  label.c_str(), samples.size(), pct(0.5), pct(0.95), pct(0.99),
                  sum / static_cast<double>(samples.size()) * 1000.0);
    out << line << "\n";
}

}  // namespace

FrameBenchmark::FrameBenchmark(long long framesPerLevel) : framesPerLevel_(framesPerLevel) {}

// Warm-up frames map to slot 0, so they are drawn at the first level, quality 2.
long long FrameBenchmark::slotOfNextFrame() const {
    return frame_ < kWarmup ? 0 : frame_ - kWarmup;
}

std::size_t FrameBenchmark::levelOfNextFrame() const {
    // Frame 50 is slot 20, so 20 / 20 % 3 = 1 and quality 1 is drawn.
    return static_cast<std::size_t>((slotOfNextFrame() / kBlock) % 3);
}

int FrameBenchmark::quality() const {
    return kQualities[levelOfNextFrame()];
}

bool FrameBenchmark::done() const {
    const std::size_t wanted = static_cast<std::size_t>(framesPerLevel_);
    // Checking whole_ is enough, as record() adds to both lists together.
    return std::min({whole_[0].size(), whole_[1].size(), whole_[2].size()}) >= wanted;
}

void FrameBenchmark::record(double wholeSeconds, double drawingSeconds) {
    const std::size_t level = levelOfNextFrame();
    const bool timed = frame_ >= kWarmup && slotOfNextFrame() % kBlock >= kSettle &&
                       whole_[level].size() < static_cast<std::size_t>(framesPerLevel_);
    if (timed) {
        whole_[level].push_back(wholeSeconds);
        drawing_[level].push_back(drawingSeconds);
    }
    // Untimed frames count too; otherwise the warm-up would not end.
    ++frame_;
}

void FrameBenchmark::print(std::ostream& out, int width, int height) const {
    const std::string at = " at " + std::to_string(width) + "x" + std::to_string(height);
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string level = "quality " + std::to_string(kQualities[k]) + at;
        printTimes(out, whole_[k], level + ", whole frame");
        printTimes(out, drawing_[k], level + ", drawing");
    }
}

}  // namespace app
