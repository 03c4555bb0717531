#pragma once
// A graphics device without hardware, for headless runs and tests. Its supported formats are a
// plain set that tests can change, and it counts how often it was asked, so tests can check
// that callers ask once and remember the answer.

#include <initializer_list>
#include <set>
#include <string>

#include "engine/services/GraphicsDevice.h"

namespace engine {

class HeadlessGraphicsDevice final : public GraphicsDevice {
  public:
    // Supports ARGB32, ARGBHalf, ARGB4444, ARGBFloat, RHalf, R8, R16, Depth and Default: what a
    // modest mobile GPU offers.
    HeadlessGraphicsDevice();
    explicit HeadlessGraphicsDevice(std::initializer_list<RenderTextureFormat> supported);

    bool supportsRenderTextureFormat(RenderTextureFormat format) const override;
    std::string name() const override { return "Headless"; }

    void setSupported(RenderTextureFormat format, bool supported);
    // Capability questions answered so far.
    int queryCount() const { return queryCount_; }
    void resetQueryCount() { queryCount_ = 0; }

  private:
    std::set<RenderTextureFormat> supported_;
    mutable int queryCount_ = 0;
};

}  // namespace engine
