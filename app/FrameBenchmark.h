#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// The --bench-frames recorder: one stretch of play with the quality levels 2, 1 and 0 taking
// turns in short blocks of frames, so every level is timed over much the same views and the
// same load of the machine, until each level has `framesPerLevel` timed frames. Each frame
// is timed whole and its drawing alone; the report gives the percentiles of both per level.
class FrameBenchmark {
  public:
    explicit FrameBenchmark(long long framesPerLevel);

    // The quality level the next frame is drawn at.
    int quality() const;
    // Every level has its frames.
    bool done() const;
    // The next frame took this long, whole and for its drawing (the renderer's work and the
    // GPU finishing it); kept unless it falls in the warm-up or a block's first frames.
    void record(double wholeSeconds, double drawingSeconds);
    // One line per level and kind: "korvane-wash: bench quality 2 at 1280x720, whole frame:
    // N frames, p50 ... ms, p95 ..., p99 ..., mean ...".
    void print(std::ostream& out, int width, int height) const;

  private:
    std::size_t levelOfNextFrame() const;
    long long slotOfNextFrame() const;

    long long framesPerLevel_;
    long long frame_ = 0;
    std::vector<double> whole_[3];
    std::vector<double> drawing_[3];
};

}  // namespace app
