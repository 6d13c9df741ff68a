/*
 * Uploads the built batches to the GPU and draws them with one shader program that serves solid,
 * glyph and image quads alike. Init must succeed once before Draw: it compiles the program, fixes
 * the sampler units and records the vertex layout. Draw then replaces both buffers' contents, sets
 * the blend and depth state, and issues one indexed call per batch.
 */
#include "engine/render/ui_pass.h"

#include <cstdint>

#include "engine/render/shaders.h"

namespace st::render {
namespace {

// With a buffer bound, GL reads the pointer argument as a byte offset into that buffer.
const void* ByteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes)); }

// Two separate units let the atlas stay bound for the whole pass while the image changes per
// batch.
constexpr GLint kAtlasUnit = 0;
constexpr GLint kImageUnit = 1;

}  // namespace

// GL ignores the name 0 on deletion, so members that Init never filled need no check.
UiPass::~UiPass() {
    glDeleteVertexArrays(1, &vertex_array_);
    glDeleteBuffers(1, &vertex_buffer_);
    glDeleteBuffers(1, &index_buffer_);
}

bool UiPass::Init(std::string* error) {
    if (!program_.Build("ui", shaders::kUiVertex, shaders::kUiFragment, error)) return false;
    target_size_uniform_ = program_.Uniform("u_target_size");
    // glUniform calls act on the program in use. The sampler units are stored in the program, so
    // setting them once is enough.
    glUseProgram(program_.id());
    glUniform1i(program_.Uniform("u_glyph_atlas"), kAtlasUnit);
    glUniform1i(program_.Uniform("u_image"), kImageUnit);
    glUseProgram(0);

    glGenVertexArrays(1, &vertex_array_);
    glGenBuffers(1, &vertex_buffer_);
    glGenBuffers(1, &index_buffer_);
    // The vertex array must be bound first: it records the index buffer binding, and each
    // attribute pointer captures the vertex buffer bound at that moment.
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(shaders::kUiPosition);
    glVertexAttribPointer(shaders::kUiPosition, 2, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(shaders::kUiUv);
    glVertexAttribPointer(shaders::kUiUv, 2, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(shaders::kUiColor);
    glVertexAttribPointer(shaders::kUiColor, 4, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(shaders::kUiMode);
    glVertexAttribPointer(shaders::kUiMode, 1, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(UiVertex, mode)));
    glEnableVertexAttribArray(shaders::kUiDepth);
    glVertexAttribPointer(shaders::kUiDepth, 1, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(UiVertex, depth)));
    glBindVertexArray(0);
    return true;
}

void UiPass::Draw(const UiBatches& batches, const UiTextures& textures, glm::ivec2 target_size, PassStats& stats) {
    if (batches.batches().empty()) return;
    // The scene's depth stays: quads with a depth are hidden behind nearer meshes; the others
    // sit at the near plane and pass everywhere. Nothing writes depth, so order alone stacks.
    glEnable(GL_DEPTH_TEST);
    // With GL_LESS a quad at depth 0 would fail against a stored depth of 0; less-or-equal lets it
    // pass.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour is weighted by the source alpha, as the pixels are not premultiplied. Alpha has its
    // own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the colour factors
    // would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    glUseProgram(program_.id());
    glUniform2f(target_size_uniform_, static_cast<float>(target_size.x), static_cast<float>(target_size.y));
    glActiveTexture(GL_TEXTURE0 + kAtlasUnit);
    glBindTexture(GL_TEXTURE_2D, textures.glyph_atlas());

    glBindVertexArray(vertex_array_);
    // The vertex array does not restore this binding, unlike the index buffer's, so it is bound
    // again for the upload.
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batches.vertices().size() * sizeof(UiVertex)),
                 batches.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batches.indices().size() * sizeof(std::uint32_t)),
                 batches.indices().data(), GL_STREAM_DRAW);

    glActiveTexture(GL_TEXTURE0 + kImageUnit);
    for (const UiBatch& batch : batches.batches()) {
        glBindTexture(GL_TEXTURE_2D, batch.image != kNoImage ? textures.ImageTexture(batch.image) : 0);
        // Six indices per quad: a batch starting at quad 3 begins at index 18, byte 72.
        const std::size_t first_index = static_cast<std::size_t>(batch.first_quad) * 6;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quad_count * 6), GL_UNSIGNED_INT,
                       ByteOffset(first_index * sizeof(std::uint32_t)));
        ++stats.draw_calls;
        stats.instances += batch.quad_count;
        stats.triangles += static_cast<std::uint64_t>(batch.quad_count) * 2;
    }
    // Unit 1 is still active here, so the image is unbound before switching back to unit 0.
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glUseProgram(0);
    // Depth writes must be on again before a later depth clear, which the mask would otherwise
    // block.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace st::render
