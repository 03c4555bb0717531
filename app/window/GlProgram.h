#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace app::window {

// Shader sources are written in the common subset of GLSL 3.30 core and GLSL ES 3.00: the
// version line (and the ES precision line) is put in front when a program is built, followed
// by the program's defines.
enum class GlslDialect { Core330, Es300 };

// The version line and, for ES, the default precision; then one "#define NAME 1" per define.
std::string glslPrologue(GlslDialect dialect, std::string_view defines);

// A linked vertex + fragment program with its uniform locations looked up on first use.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the compiler's log in `error` on failure. `defines` is a
    // list of names separated by spaces.
    bool build(GlslDialect dialect, std::string_view vertex, std::string_view fragment,
               std::string_view defines, std::string& error);
    bool valid() const { return program_ != 0; }
    void use() const { glUseProgram(program_); }
    GLuint id() const { return program_; }

    // Names are string literals: looked up by address first, so a frame's thousands of
    // uniform sets do not build strings.
    GLint location(const char* name);
    void set(const char* name, int value) { glUniform1i(location(name), value); }
    void set(const char* name, float value) { glUniform1f(location(name), value); }
    void set(const char* name, const engine::Vec2& v) { glUniform2f(location(name), v.x, v.y); }
    void set(const char* name, const engine::Vec3& v) {
        glUniform3f(location(name), v.x, v.y, v.z);
    }
    void set(const char* name, const engine::Vec4& v) {
        glUniform4f(location(name), v.x, v.y, v.z, v.w);
    }
    void set(const char* name, const engine::Color& c) {
        glUniform4f(location(name), c.r, c.g, c.b, c.a);
    }
    void set(const char* name, const engine::Mat4& m);
    // An array uniform from its first element on.
    void set(const char* name, const engine::Vec4* values, int count);
    void set(const char* name, const glm::mat3& m);

  private:
    GLuint program_ = 0;
    std::unordered_map<const char*, GLint> byAddress_;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace app::window
