#pragma once
// Draws the built UI batches on top of the scene: one draw call per batch, blended, no depth.
// Requires a current GL context.
#include <string>

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include "engine/render/frame_stats.h"
#include "engine/render/gl_program.h"
#include "engine/render/ui_batches.h"
#include "engine/render/ui_textures.h"

namespace st::render {

class UiPass {
public:
    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool Init(std::string* error);
    void Draw(const UiBatches& batches, const UiTextures& textures, glm::ivec2 target_size, PassStats& stats);

private:
    GlProgram program_;
    GLint target_size_uniform_ = -1;
    GLuint vertex_array_ = 0;
    GLuint vertex_buffer_ = 0;
    GLuint index_buffer_ = 0;
};

}  // namespace st::render
