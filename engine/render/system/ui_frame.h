#pragma once
// The UI system's draw list as renderer quads: screen quads as they are, world-space canvases
// (name plates, HP bars, speech bubbles) turned toward the camera at their place in the world
// and scaled by their distance. World canvases draw under the screen UI, the farthest first,
// each at the depth of its origin, so scenery in front of that point hides it. A canvas with
// faceCamera off is drawn facing the camera too: quads are screen-aligned rectangles.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/render/render_frame.h"
#include "engine/render/scene/scene_frame.h"
#include "engine/render/system/stacked_glyph_atlas.h"
#include "engine/ui/ui_draw_list.h"

namespace st {

struct UiTextureLookup {
    const StackedGlyphAtlas* atlas = nullptr;
    // The renderer image of the draw list's image `index`; kNoImage draws the quad untextured.
    std::function<render::ImageId(std::uint32_t index)> image;
};

// One quad placed at `origin` (pixels) with `scale` pixels per unit of the quad's space.
render::UiQuad ToRenderQuad(const UiDrawQuad& quad, const UiTextureLookup& lookup, glm::vec2 origin = glm::vec2(0.0f),
                            glm::vec2 scale = glm::vec2(1.0f));

void AppendScreenQuads(std::span<const UiDrawQuad> quads, const UiTextureLookup& lookup, std::vector<render::UiQuad>& out);

// Canvases behind the camera, past its far clip or wholly off screen are left out.
void AppendWorldCanvases(std::span<const UiWorldCanvasDraw> canvases, const SceneView& view,
                         const UiTextureLookup& lookup, std::vector<render::UiQuad>& out);

}  // namespace st
