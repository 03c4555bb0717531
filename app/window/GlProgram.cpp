/*
 * Compiles and links shader pairs and sets their uniforms by name. build() puts the same prologue
 * before both sources, links them and then replaces the program held so far; set() looks the
 * uniform up through location(), which remembers earlier answers. The glUniform calls act on the
 * program in use, so use() has to come before set().
 */
#include "app/window/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <sstream>
#include <vector>

namespace app::window {

namespace {

GLuint compile(GLenum kind, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // One zero byte at least, so log.data() is a valid empty string when the driver has no log.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error =
        std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::string glslPrologue(GlslDialect dialect, std::string_view defines) {
    // #version has to come before anything else in a shader, and ES fragment shaders have no
    // default precision for floats.
    std::string out = dialect == GlslDialect::Core330
                          ? "#version 330 core\n"
                          : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    // Split at white space: "A B" becomes two #define lines, an empty string none.
    std::istringstream names{std::string(defines)};
    std::string name;
    while (names >> name)
        out += "#define " + name + " 1\n";
    return out;
}

GlProgram::~GlProgram() {
    if (program_)
        glDeleteProgram(program_);
}

bool GlProgram::build(GlslDialect dialect, std::string_view vertex, std::string_view fragment,
                      std::string_view defines, std::string& error) {
    const std::string prologue = glslPrologue(dialect, defines);
    const GLuint vs = compile(GL_VERTEX_SHADER, prologue + std::string(vertex), error);
    if (!vs)
        return false;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, prologue + std::string(fragment), error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(program);
        return false;
    }
    // Only now, after a good link, is the old program given up; a failed build leaves it as it
    // was.
    if (program_)
        glDeleteProgram(program_);
    program_ = program;
    // Locations belong to one linked program, so the old ones mean nothing now.
    locations_.clear();
    byAddress_.clear();
    return true;
}

GLint GlProgram::location(const char* name) {
    if (const auto hit = byAddress_.find(name); hit != byAddress_.end())
        return hit->second;
    auto it = locations_.find(name);
    // A name the program lacks gives -1, which is remembered too; the glUniform calls ignore it.
    if (it == locations_.end())
        it = locations_.emplace(name, glGetUniformLocation(program_, name)).first;
    byAddress_.emplace(name, it->second);
    return it->second;
}

void GlProgram::set(const char* name, const engine::Mat4& m) {
    glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}

void GlProgram::set(const char* name, const engine::Vec4* values, int count) {
    if (count > 0)
        glUniform4fv(location(name), count, glm::value_ptr(values[0]));
}

void GlProgram::set(const char* name, const glm::mat3& m) {
    glUniformMatrix3fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace app::window
