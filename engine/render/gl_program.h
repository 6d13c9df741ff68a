#pragma once
// A linked GLSL program and its uniform locations. Requires a current GL context.
#include <string>
#include <string_view>

#include <epoxy/gl.h>

namespace st::render {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;

    // False with the compiler's or linker's log in *error; `name` labels the message.
    bool Build(std::string_view name, std::string_view vertex_source, std::string_view fragment_source,
               std::string* error);
    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace st::render
