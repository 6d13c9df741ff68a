#pragma once
// The low-level renderer: draws one RenderFrame (lit, shadowed, fogged instanced meshes, then
// the UI quads) into the current context's default framebuffer and reports what it submitted.
// Knows nothing of scene objects. Create it after the Window, on the thread that owns the
// context, and destroy it before the Window.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_set>

#include "engine/render/frame_stats.h"
#include "engine/render/gl_program.h"
#include "engine/render/image.h"
#include "engine/render/instance_batches.h"
#include "engine/render/mesh_pass.h"
#include "engine/render/render_frame.h"
#include "engine/render/shadow_map.h"
#include "engine/render/ui_batches.h"
#include "engine/render/ui_pass.h"
#include "engine/render/ui_textures.h"

namespace st::render {

struct RendererConfig {
    int shadow_map_size = 2048;  // texels per side
};

class Renderer {
public:
    // nullptr with *error when no GL 3.3 context is current or a shader fails to build.
    static std::unique_ptr<Renderer> Create(const RendererConfig& config = {}, std::string* error = nullptr);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the frame; the returned figures stay valid until the next call.
    const FrameStats& Render(const RenderFrame& frame);
    const FrameStats& stats() const { return stats_; }

    // The glyph atlas of the font layer: the whole single-channel bitmap and the rect that changed.
    bool UpdateGlyphAtlas(glm::ivec2 size, std::span<const std::uint8_t> pixels, IntRect dirty,
                          std::string* error = nullptr) {
        return textures_.UpdateGlyphAtlas(size, pixels, dirty, error);
    }
    // RGBA8 images for UiTexture::Image quads; CreateImage returns kNoImage on error.
    ImageId CreateImage(glm::ivec2 size, std::span<const std::uint8_t> rgba, std::string* error = nullptr) {
        return textures_.CreateImage(size, rgba, error);
    }
    bool UpdateImage(ImageId id, glm::ivec2 size, std::span<const std::uint8_t> rgba, std::string* error = nullptr) {
        return textures_.UpdateImage(id, size, rgba, error);
    }
    bool DestroyImage(ImageId id) { return textures_.DestroyImage(id); }
    bool HasImage(ImageId id) const { return textures_.HasImage(id); }

    // The frame just rendered, read back from the back buffer: call before swapping buffers.
    Image ReadPixels() const;

private:
    Renderer() = default;
    bool Init(const RendererConfig& config, std::string* error);
    void DrawShadowPass(const glm::mat4& light_matrix);
    void DrawScenePass(const RenderFrame& frame, const glm::mat4& light_matrix, bool shadows);
    void DrawUiPass(const RenderFrame& frame);
    void WarnOnce(std::uint64_t key, const std::string& text);

    struct LitUniforms {
        GLint view_projection = -1, view = -1, light_matrix = -1, to_light = -1, light_color = -1, ambient = -1;
        GLint shadows = -1, shadow_texel = -1, fog = -1, fog_color = -1, fog_range = -1;
    };

    GlProgram lit_;
    LitUniforms lit_uniforms_;
    GlProgram depth_;
    GLint depth_light_matrix_ = -1;
    MeshPass meshes_;
    ShadowMap shadow_map_;
    UiTextures textures_;
    UiPass ui_;
    InstanceBatches instance_batches_;
    UiBatches ui_batches_;
    FrameStats stats_;
    glm::ivec2 last_target_{0, 0};
    std::unordered_set<std::uint64_t> warned_;
    int gl_errors_reported_ = 0;
};

}  // namespace st::render
