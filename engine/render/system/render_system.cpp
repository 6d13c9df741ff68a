/*
 * Gathers the scene, the UI and the overlays into one frame and hands it to the attached renderer.
 * The order in RenderNow matters: UI and overlay texts are laid out first, as that may add glyphs
 * to the atlas; then the atlas is collected and uploaded; only then are quads mapped, because the
 * mapping depends on the page count. OnRender draws through RenderNow when drawing every frame is
 * on, and callers may also use RenderNow directly.
 */
#include "engine/render/system/render_system.h"
#include "engine/render/system/camera_pointer_ray.h"

#include <string>

#include "engine/ads/ad_system.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/scene/render_world.h"
#include "engine/render/scene/scene_frame.h"
#include "engine/render/system/ui_frame.h"
#include "engine/scene/asset_paths.h"
#include "engine/ui/ui_system.h"

namespace st {

RenderSystem::RenderSystem(Engine& engine) : engine_(engine), images_(AssetRoot() + "/images") {
    // Where a frame is drawn, the pointer picks colliders through the active camera.
    InstallCameraPointerRay(engine);
}

// Detaching releases images through the renderer, so one still attached here must still be alive.
RenderSystem::~RenderSystem() { Attach(nullptr); }

void RenderSystem::Attach(render::Renderer* renderer) {
    // Images are released through the renderer that made them, before its pointer is replaced.
    // Attaching the same renderer again keeps them.
    if (renderer_ != nullptr && renderer_ != renderer) images_.Release(*renderer_);
    renderer_ = renderer;
    atlas_ = StackedGlyphAtlas{};  // a new renderer has no atlas yet: send it whole
}

void RenderSystem::SetTarget(glm::ivec2 drawable, float pixel_scale) {
    // An empty drawable, as a minimised window can report, leaves the last usable size in place.
    if (drawable.x <= 0 || drawable.y <= 0) return;
    target_ = drawable;
    pixel_scale_ = pixel_scale > 0.0f ? pixel_scale : 1.0f;
    engine_.System<UiSystem>().SetScreenSize(glm::vec2(drawable));
}

void RenderSystem::OnRender() {
    if (every_frame_) RenderNow();
}

void RenderSystem::AppendOverlays(std::vector<UiDrawQuad>& out) {
    GlyphAtlas& atlas = engine_.System<UiSystem>().glyph_atlas();
    AdSystem* ads = engine_.FindSystem<AdSystem>();
    const ads::AdScreen screen = ads != nullptr ? ads->ads().Screen() : ads::AdScreen{};
    // The ad quads go in before the development figures, which therefore lie on top. `stats_`
    // still holds the previous frame here.
    ad_overlay_.Build(screen, glm::vec2(target_), pixel_scale_, atlas, out);
    dev_overlay_.Build(stats_, pixel_scale_, atlas, out);
}

const render::FrameStats& RenderSystem::RenderNow() {
    const auto now = std::chrono::steady_clock::now();
    // A default time point means there was no earlier call, so the first one yields no interval.
    // Timing comes before the renderer check, so calls without a renderer count as well.
    if (last_render_ != std::chrono::steady_clock::time_point{}) {
        dev_overlay_.AddFrameTime(std::chrono::duration<double>(now - last_render_).count());
    }
    last_render_ = now;
    if (renderer_ == nullptr) return stats_ = {};

    const SceneView view = GatherSceneFrame(engine_.System<RenderWorld>(), target_, engine_.time().time, frame_);
    UiSystem& ui = engine_.System<UiSystem>();
    // A world-space canvas behind the camera or past the far plane would be dropped when
    // placed (AppendWorldCanvases): it is not laid out at all.
    const auto in_view = [](const void* context, const Vec3& origin) {
        const SceneView& v = *static_cast<const SceneView*>(context);
        const std::optional<glm::vec3> screen = WorldToScreen(v, origin);
        return screen && screen->z <= v.far_clip;
    };
    ui.BuildDrawList(ui_list_, in_view, &view);
    overlay_quads_.clear();
    AppendOverlays(overlay_quads_);

    // Every text of the frame is in the atlas now: send what changed, then map the glyphs.
    if (const auto upload = atlas_.Collect(ui.glyph_atlas())) {
        std::string error;
        if (!renderer_->UpdateGlyphAtlas(upload->size, upload->pixels, upload->dirty, &error)) {
            Log::Error("render: glyph atlas upload failed: " + error);
            // Collect has already cleared the dirty marks, so resetting the tracker is what makes
            // the next frame send the whole atlas again. The reset also frees the buffer that
            // `upload` points into; do not read it afterwards.
            atlas_ = StackedGlyphAtlas{};
        }
    }
    UiTextureLookup lookup;
    lookup.atlas = &atlas_;
    lookup.image = [this](std::uint32_t index) {
        // An index past the image list gives kNoImage, which draws the quad untextured.
        return index < ui_list_.images.size() ? images_.Find(*renderer_, ui_list_.images[index]) : render::kNoImage;
    };
    frame_.ui.clear();
    // Order of appending is order of layering: world canvases, then the screen UI, then the
    // overlays.
    AppendWorldCanvases(ui_list_.world, view, lookup, frame_.ui);
    AppendScreenQuads(ui_list_.screen, lookup, frame_.ui);
    // No image function is passed, so an image quad among the overlays would come out untextured.
    AppendScreenQuads(overlay_quads_, UiTextureLookup{&atlas_, {}}, frame_.ui);
    stats_ = renderer_->Render(frame_);
    return stats_;
}

bool RenderSystem::HandlePointer(int pointer, PointerPhase phase, glm::vec2 position) {
    AdSystem* ads = engine_.FindSystem<AdSystem>();
    // With no ad system the game keeps its pointer events.
    if (ads == nullptr) return false;
    return ad_overlay_.OnPointer(pointer, phase, position, ads->ads());
}

}  // namespace st
