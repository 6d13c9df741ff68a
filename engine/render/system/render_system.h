#pragma once
// RenderSystem: draws the live scene every frame. In the engine's render step it gathers the
// scene's renderables (scene_frame.h), the UI system's draw list with the world-space canvases
// turned toward the camera, the ad providers' screens and the development overlay into one
// RenderFrame, and hands it to the renderer it was given.
//
// Only programs with a window (or the driver taking a screenshot) make one; headless runs
// never do. The renderer, its window and their GL context belong to the caller, who keeps them
// alive while attached and detaches before destroying them.
#include <chrono>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/engine.h"
#include "engine/input/input_event.h"
#include "engine/render/frame_stats.h"
#include "engine/render/render_frame.h"
#include "engine/render/system/ad_overlay.h"
#include "engine/render/system/dev_overlay.h"
#include "engine/render/system/stacked_glyph_atlas.h"
#include "engine/render/system/ui_images.h"
#include "engine/ui/ui_draw_list.h"

namespace st::render {
class Renderer;
}

namespace st {

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The renderer to draw with, or nullptr to detach (freeing the images made in it).
    void Attach(render::Renderer* renderer);
    render::Renderer* renderer() const { return renderer_; }

    // The drawable in pixels and its pixels per logical unit; the UI's screen follows it.
    void SetTarget(glm::ivec2 drawable, float pixel_scale = 1.0f);
    glm::ivec2 target() const { return target_; }

    // On: every frame's render step draws (the window). Off: only RenderNow does.
    void SetRenderEveryFrame(bool on) { every_frame_ = on; }

    // Gathers and draws the current state now; the figures of that frame (empty without a
    // renderer). The picture is in the back buffer until the caller swaps.
    const render::FrameStats& RenderNow();
    const render::FrameStats& last_stats() const { return stats_; }
    const render::RenderFrame& last_frame() const { return frame_; }

    DevOverlay& dev_overlay() { return dev_overlay_; }
    const AdOverlay& ad_overlay() const { return ad_overlay_; }

    // A pointer event for the ad screens before the game (see AdOverlay::OnPointer): true
    // when they took it.
    bool HandlePointer(int pointer, PointerPhase phase, glm::vec2 position);

    void OnRender() override;

private:
    void AppendOverlays(std::vector<UiDrawQuad>& out);

    Engine& engine_;
    render::Renderer* renderer_ = nullptr;
    glm::ivec2 target_{1280, 590};
    float pixel_scale_ = 1.0f;
    bool every_frame_ = false;
    render::RenderFrame frame_;
    render::FrameStats stats_;
    UiDrawList ui_list_;
    std::vector<UiDrawQuad> overlay_quads_;
    StackedGlyphAtlas atlas_;
    UiImageCache images_;
    AdOverlay ad_overlay_;
    DevOverlay dev_overlay_;
    std::chrono::steady_clock::time_point last_render_{};
};

}  // namespace st
