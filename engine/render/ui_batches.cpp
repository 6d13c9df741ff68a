/*
 * Builds one vertex list, one index list and a list of batches from the frame's quads, in a single
 * pass that keeps their order. Unusable quads are counted and dropped before anything is appended,
 * so the three lists always agree with each other.
 */
#include "engine/render/ui_batches.h"

#include <algorithm>
#include <cmath>

namespace st::render {
namespace {

bool Finite(const PixelRect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

float ModeOf(UiTexture texture) {
    switch (texture) {
        case UiTexture::GlyphAtlas: return 1.0f;
        case UiTexture::Image: return 2.0f;
        case UiTexture::None: break;
    }
    return 0.0f;
}

}  // namespace

void UiBatches::Build(std::span<const UiQuad> quads, const ImageExists& image_exists) {
    // Clearing keeps the vectors' capacity, so rebuilding each frame seldom allocates.
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    missing_images_.clear();
    skipped_ = 0;
    for (const UiQuad& quad : quads) {
        const bool uses_image = quad.texture == UiTexture::Image;
        if (uses_image && !image_exists(quad.image)) {
            ++skipped_;
            // A linear search keeps each missing id listed once, however many quads name it.
            if (std::find(missing_images_.begin(), missing_images_.end(), quad.image) == missing_images_.end()) {
                missing_images_.push_back(quad.image);
            }
            continue;
        }
        if (!Finite(quad.rect)) {
            ++skipped_;
            continue;
        }
        const ImageId image = uses_image ? quad.image : kNoImage;
        // A batch without an image can still take one on. Solid, image 7, glyph, image 9 gives two
        // batches: three quads with image 7, then one with image 9 starting at quad 3.
        const bool fits = !batches_.empty() && (image == kNoImage || batches_.back().image == kNoImage ||
                                                batches_.back().image == image);
        // quad_count() comes from the vertices, so it must be read before this quad's four are
        // appended.
        if (!fits) batches_.push_back({quad_count(), 0, kNoImage});
        UiBatch& batch = batches_.back();
        if (image != kNoImage) batch.image = image;
        ++batch.quad_count;

        const auto base = static_cast<std::uint32_t>(vertices_.size());
        const PixelRect& r = quad.rect;
        const UvRect& uv = quad.uv;
        const float mode = ModeOf(quad.texture);
        // A depth that is not finite becomes 0, the near plane.
        const float depth = std::isfinite(quad.depth) ? std::clamp(quad.depth, 0.0f, 1.0f) : 0.0f;
        vertices_.push_back({{r.x, r.y}, {uv.u0, uv.v0}, quad.color, mode, depth});
        vertices_.push_back({{r.x + r.width, r.y}, {uv.u1, uv.v0}, quad.color, mode, depth});
        vertices_.push_back({{r.x + r.width, r.y + r.height}, {uv.u1, uv.v1}, quad.color, mode, depth});
        vertices_.push_back({{r.x, r.y + r.height}, {uv.u0, uv.v1}, quad.color, mode, depth});
        // Two triangles share the diagonal; with base 4 the indices are 4, 5, 6, 4, 6, 7.
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

}  // namespace st::render
