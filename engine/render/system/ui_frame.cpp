/*
 * Turns UI draw quads into renderer quads. ToRenderQuad places, colours and textures one quad, and
 * both append functions go through it. Screen quads keep their pixels; world canvases are first
 * projected, filtered and sorted from far to near, then written with a depth. Both functions only
 * append, so the order of the caller's calls decides the layering.
 */
#include "engine/render/system/ui_frame.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace st {
namespace {

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A rectangle that merely touches an edge still counts as on screen.
bool OffScreen(const render::PixelRect& r, glm::ivec2 target) {
    return r.x + r.width < 0.0f || r.y + r.height < 0.0f || r.x > static_cast<float>(target.x) ||
           r.y > static_cast<float>(target.y);
}

}  // namespace

render::UiQuad ToRenderQuad(const UiDrawQuad& quad, const UiTextureLookup& lookup, glm::vec2 origin, glm::vec2 scale) {
    render::UiQuad out;
    out.rect = {origin.x + quad.x * scale.x, origin.y + quad.y * scale.y, quad.width * scale.x, quad.height * scale.y};
    out.color = {quad.color.r, quad.color.g, quad.color.b, quad.color.a};
    out.uv = {quad.u0, quad.v0, quad.u1, quad.v1};
    switch (quad.texture) {
        case UiTextureKind::None: break;
        case UiTextureKind::GlyphAtlas:
            out.texture = render::UiTexture::GlyphAtlas;
            // Map uses the page count of the last Collect, so this frame's atlas must have been
            // collected before.
            if (lookup.atlas != nullptr) out.uv = lookup.atlas->Map(quad.atlas_page, quad.u0, quad.v0, quad.u1, quad.v1);
            break;
        case UiTextureKind::Image: {
            const render::ImageId id = lookup.image ? lookup.image(quad.image) : render::kNoImage;
            // With no image function or no image found, the quad keeps the default texture and is
            // still drawn in its colour.
            if (id != render::kNoImage) {
                out.texture = render::UiTexture::Image;
                out.image = id;
            }
            break;
        }
    }
    return out;
}

void AppendScreenQuads(std::span<const UiDrawQuad> quads, const UiTextureLookup& lookup, std::vector<render::UiQuad>& out) {
    for (const UiDrawQuad& quad : quads) out.push_back(ToRenderQuad(quad, lookup));
}

void AppendWorldCanvases(std::span<const UiWorldCanvasDraw> canvases, const SceneView& view,
                         const UiTextureLookup& lookup, std::vector<render::UiQuad>& out) {
    // `canvas` points into the caller's span, which is fine as these entries do not outlive the
    // call.
    struct Placed {
        const UiWorldCanvasDraw* canvas;
        glm::vec2 origin;
        glm::vec2 scale;
        float distance;
    };
    std::vector<Placed> placed;
    placed.reserve(canvases.size());
    for (const UiWorldCanvasDraw& canvas : canvases) {
        const std::optional<glm::vec3> screen = WorldToScreen(view, canvas.origin);
        if (!screen || screen->z > view.far_clip) continue;
        // World units per canvas unit along the canvas's own x and y.
        const glm::vec2 units(glm::length(glm::vec3(canvas.world[0])), glm::length(glm::vec3(canvas.world[1])));
        // Column lengths carry the canvas's scale without its rotation, which is why it faces the
        // camera. At 0.01 world units per canvas unit and 200 pixels per world unit, one canvas
        // unit covers 2 pixels.
        const glm::vec2 scale = units * PixelsPerUnitAt(view, screen->z);
        // A collapsed canvas or a non-finite projection would give empty or meaningless
        // rectangles, so the whole canvas is dropped.
        if (!Finite(scale) || !Finite(glm::vec2(*screen)) || scale.x <= 0.0f || scale.y <= 0.0f) continue;
        placed.push_back({&canvas, glm::vec2(*screen), scale, screen->z});
    }
    // Stable, so canvases at equal distance keep their list order and do not swap from frame to
    // frame.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.distance > b.distance; });
    for (const Placed& p : placed) {
        const float depth = WindowDepthAt(view, p.distance);
        for (const UiDrawQuad& quad : p.canvas->quads) {
            render::UiQuad q = ToRenderQuad(quad, lookup, p.origin, p.scale);
            q.depth = depth;
            // Tested per quad after scaling: a canvas whose origin is off screen still shows the
            // quads that reach into view.
            if (!OffScreen(q.rect, view.target)) out.push_back(q);
        }
    }
}

}  // namespace st
