/*
 * Compiles a vertex and a fragment shader and links them into one program that a GlProgram owns.
 * Build passes both sources through Compile, which gives 0 and a log on failure, and touches id_
 * only after a successful link. Moves hand the id over and leave 0 behind, which the destructor
 * skips.
 */
#include "engine/render/gl_program.h"

#include <utility>
#include <vector>

namespace st::render {
namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so text.data() is a valid empty string when GL reports a length of
    // 0.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum stage, std::string_view source, std::string* log) {
    const GLuint shader = glCreateShader(stage);
    const GLchar* text = source.data();
    // The length is passed along because a string_view need not end in a NUL.
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        *log = ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_ != 0) glDeleteProgram(id_);
}

GlProgram::GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (id_ != 0) glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

bool GlProgram::Build(std::string_view name, std::string_view vertex_source, std::string_view fragment_source,
                      std::string* error) {
    std::string log;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertex_source, &log);
    if (vertex == 0) {
        if (error != nullptr) *error = std::string(name) + " vertex shader: " + log;
        return false;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragment_source, &log);
    if (fragment == 0) {
        glDeleteShader(vertex);
        if (error != nullptr) *error = std::string(name) + " fragment shader: " + log;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them when the program goes, so
    // the failed link below needs no extra cleanup for them.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error != nullptr) *error = std::string(name) + " link: " + ProgramLog(program);
        glDeleteProgram(program);
        return false;
    }
    // Replaced only now, so a failed rebuild leaves the former program in place.
    if (id_ != 0) glDeleteProgram(id_);
    id_ = program;
    return true;
}

}  // namespace st::render
