/*
 * Collects coloured, textured triangles and draws them in the order given. begin() sets the GL
 * state and empties the lists, draw() appends vertices and a command or extends the last command,
 * and end() uploads everything once and submits the commands. Unbatched, draw() goes through the
 * same upload() and submit() straight away.
 */
#include "app/window/GlUiPass.h"

#include <stdexcept>
#include <string>

#include "app/window/GlTextureCache.h"
#include "app/window/ShaderSources.h"

namespace app::window {

GlUiPass::GlUiPass(GlslDialect dialect, GlTextureCache& textures, std::string_view who)
    : textures_(textures) {
    std::string error;
    // Thrown before the vertex array and buffer exist: the destructor does not run for a
    // constructor that throws, so they would leak.
    if (!program_.build(dialect, shaders::kUiVertex, shaders::kUiFragment, "", error))
        throw std::runtime_error(std::string(who) + " shader: " + error);
    program_.use();
    program_.set("u_texture", 0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // The vertex array remembers this layout together with vbo_. upload() replaces the buffer's
    // storage but keeps its name, so the layout need not be set again.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindVertexArray(0);
}

GlUiPass::~GlUiPass() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GlUiPass::begin(int width, int height) {
    // end() switches off only blending; depth testing and culling stay off, so a later 3D draw
    // must enable them itself.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage: 0.5 over an opaque target gives
    // 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    program_.set("u_screen", engine::Vec2(static_cast<float>(width), static_cast<float>(height)));
    glActiveTexture(GL_TEXTURE0);
    vertices_.clear();
    commands_.clear();
    uploads_ = 0;
    drawCalls_ = 0;
}

void GlUiPass::upload(const std::vector<float>& vertices) {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // New storage each time, so the driver need not wait for draws still reading the old.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STREAM_DRAW);
    ++uploads_;
}

void GlUiPass::submit(const Command& command) {
    program_.set("u_color", command.color);
    // Bound for every command, because the texture caches bind textures of their own while a pass
    // is being collected.
    glBindTexture(GL_TEXTURE_2D, command.texture ? command.texture : textures_.white());
    glDrawArrays(GL_TRIANGLES, command.first, command.count);
    ++drawCalls_;
}

void GlUiPass::draw(const std::vector<float>& vertices, GLuint texture,
                    const engine::Color& color) {
    if (vertices.empty())
        return;
    const auto count = static_cast<GLsizei>(vertices.size() / 4);
    // Changing the mode in the middle of a pass would break the order: these draws would reach the
    // target before the ones already collected.
    if (!batched_) {
        upload(vertices);
        submit(Command{0, count, texture, color});
        return;
    }
    const auto first = static_cast<GLint>(vertices_.size() / 4);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Drawn in order, so a draw that goes on the previous one's texture and colour can join it.
    if (!commands_.empty()) {
        Command& last = commands_.back();
        // Only the latest command is tried, as joining an older one would change what lies on top.
        // Two quads alike become one command of 12 vertices; a quad of another colour between them
        // makes three.
        if (last.texture == texture && last.color == color && last.first + last.count == first) {
            last.count += count;
            return;
        }
    }
    commands_.push_back(Command{first, count, texture, color});
}

void GlUiPass::end() {
    if (!commands_.empty()) {
        upload(vertices_);
        for (const Command& command : commands_)
            submit(command);
    }
    vertices_.clear();
    commands_.clear();
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace app::window
