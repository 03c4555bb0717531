/*
 * Draws a single triangle through the smoothing shader, which reads the finished image from
 * texture unit 0.
 */
#include "app/window/GlEdgeSmoother.h"

#include <stdexcept>
#include <string>

#include "app/window/ShaderSources.h"

namespace app::window {

GlEdgeSmoother::GlEdgeSmoother(GlslDialect dialect) {
    std::string error;
    if (!program_.build(dialect, shaders::kEdgeSmoothVertex, shaders::kEdgeSmoothFragment, "",
                        error))
        throw std::runtime_error("edge smoothing shader: " + error);
    // A uniform is set on the program in use, so use() comes first.
    program_.use();
    program_.set("u_image", 0);
    glUseProgram(0);
    // Stays without attributes, but a core profile draws nothing unless a vertex array is bound.
    glGenVertexArrays(1, &vao_);
}

GlEdgeSmoother::~GlEdgeSmoother() {
    glDeleteVertexArrays(1, &vao_);
}

void GlEdgeSmoother::apply(GLuint image, int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    program_.use();
    program_.set("u_texel",
                 engine::Vec2(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, image);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Depth writes come back on, as a later glClear of depth obeys this mask.
    glDepthMask(GL_TRUE);
}

}  // namespace app::window
