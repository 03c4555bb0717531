#pragma once

#include <epoxy/gl.h>

#include "app/window/GlProgram.h"

namespace app::window {

// Anti-aliasing after the fact: redraws a finished image into the bound frame buffer with its
// stair-stepped edges smoothed (edges found by their contrast in brightness and blended along
// their own direction). One pass over the image with a few texture reads per pixel and most
// pixels kept after five: on a software renderer it costs a fraction of what multisampling
// does, which runs every fragment's depth and colour at each sample.
//
// Needs a current GL context for its whole life.
class GlEdgeSmoother {
  public:
    explicit GlEdgeSmoother(GlslDialect dialect);
    ~GlEdgeSmoother();
    GlEdgeSmoother(const GlEdgeSmoother&) = delete;
    GlEdgeSmoother& operator=(const GlEdgeSmoother&) = delete;

    // Draws the texture `image` (width × height, linear filtering) smoothed over the bound
    // frame buffer's viewport of the same size; leaves blending and depth testing off.
    void apply(GLuint image, int width, int height);

  private:
    GlProgram program_;
    GLuint vao_ = 0;
};

}  // namespace app::window
