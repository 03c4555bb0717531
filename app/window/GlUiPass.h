#pragma once

#include <epoxy/gl.h>

#include <string_view>
#include <vector>

#include "app/window/GlProgram.h"
#include "engine/math/Color.h"

namespace app::window {

class GlTextureCache;

// The flat 2D drawing the UI and the touch controls share: the UI program, a vertex buffer of
// (x, y, u, v) triangles in screen pixels (origin bottom-left), depth and culling off and
// alpha blending on between begin() and end().
class GlUiPass {
  public:
    // `who` names the user in the error thrown when the program does not build.
    GlUiPass(GlslDialect dialect, GlTextureCache& textures, std::string_view who);
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    // Sets up the state for drawing into a target of this size.
    void begin(int width, int height);
    // Triangles with one texture (0: plain white) tinted by one colour.
    void draw(const std::vector<float>& vertices, GLuint texture, const engine::Color& color);
    void end();

  private:
    GlTextureCache& textures_;
    GlProgram program_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
};

}  // namespace app::window
