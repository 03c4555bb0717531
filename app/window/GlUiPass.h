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
//
// Batched (the default): draw() only collects the triangles and end() sends the pass's
// vertices to the GPU in one buffer upload and draws them in the order they came, one draw
// call per run of draws with the same texture and colour. On a software renderer a buffer
// upload per draw cost more than the drawing. Unbatched, every draw() uploads and draws at
// once; it gives the same pixels (tests compare the two).
class GlUiPass {
  public:
    // `who` names the user in the error thrown when the program does not build.
    GlUiPass(GlslDialect dialect, GlTextureCache& textures, std::string_view who);
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    // Sets up the state for drawing into a target of this size.
    void begin(int width, int height);
    // Triangles with one texture (0: plain white) tinted by one colour. The texture must stay
    // alive until end().
    void draw(const std::vector<float>& vertices, GLuint texture, const engine::Color& color);
    void end();

    void setBatched(bool batched) { batched_ = batched; }
    // Buffer uploads and draw calls of the last pass, for tests.
    int uploads() const { return uploads_; }
    int drawCalls() const { return drawCalls_; }

  private:
    struct Command {
        GLint first = 0;  // vertex
        GLsizei count = 0;
        GLuint texture = 0;
        engine::Color color;
    };
    void upload(const std::vector<float>& vertices);
    void submit(const Command& command);

    GlTextureCache& textures_;
    bool batched_ = true;
    std::vector<float> vertices_;
    std::vector<Command> commands_;
    int uploads_ = 0;
    int drawCalls_ = 0;
    GlProgram program_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
};

}  // namespace app::window
