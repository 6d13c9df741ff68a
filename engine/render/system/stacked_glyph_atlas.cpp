/*
 * Holds a copy of the atlas pages stacked in one bitmap and works out which single rectangle of it
 * has to be sent. Collect compares the page size, page count and generation with those of its last
 * call: a difference rebuilds the whole copy, otherwise only dirty rectangles are copied. Map
 * relies on the page count Collect stored, so Collect has to run before the frame's glyphs are
 * mapped. A newly made object counts as unsynced and sends everything.
 */
#include "engine/render/system/stacked_glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace st {
namespace {

// The union of two rects; an empty one counts as nothing.
render::IntRect Union(const render::IntRect& a, const render::IntRect& b) {
    // {0, 0, 10, 10} and {20, 5, 10, 10} give {0, 0, 30, 15}: the result can also cover unchanged
    // pixels between the two.
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width);
    const int y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::optional<StackedGlyphAtlas::Upload> StackedGlyphAtlas::Collect(GlyphAtlas& atlas) {
    const int size = atlas.page_size();
    const std::size_t pages = atlas.page_count();
    const std::size_t page_bytes = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    // A new page count changes the height of the texture and with it the v of the glyphs on all
    // pages, so a partial update would not do. The generation catches changes that leave size and
    // count alike.
    const bool reshaped = !synced_ || size != page_size_ || pages != page_count_ || atlas.generation() != generation_;
    render::IntRect dirty;
    if (reshaped) {
        page_size_ = size;
        page_count_ = pages;
        generation_ = atlas.generation();
        synced_ = true;
        pixels_.assign(page_bytes * pages, 0);
        for (std::size_t p = 0; p < pages; ++p) {
            // One byte per pixel: a page must hold at least size * size bytes.
            std::memcpy(pixels_.data() + p * page_bytes, atlas.page(p).pixels.data(), page_bytes);
            atlas.ClearDirty(p);
        }
        dirty = {0, 0, size, static_cast<int>(pages) * size};
    } else {
        for (std::size_t p = 0; p < pages; ++p) {
            const AtlasPage& page = atlas.page(p);
            if (!page.dirty || page.dirty_rect.empty()) {
                if (page.dirty) atlas.ClearDirty(p);
                continue;
            }
            // Kept inside the page whatever the rect says.
            const int x0 = std::clamp(page.dirty_rect.x, 0, size);
            const int y0 = std::clamp(page.dirty_rect.y, 0, size);
            // The lower bound is x0, so the width cannot go negative. An x of -4 with width 10
            // gives columns 0 to 6.
            const int x1 = std::clamp(page.dirty_rect.x + page.dirty_rect.width, x0, size);
            const int y1 = std::clamp(page.dirty_rect.y + page.dirty_rect.height, y0, size);
            for (int row = y0; row < y1; ++row) {
                const std::size_t from = static_cast<std::size_t>(row) * static_cast<std::size_t>(size) +
                                         static_cast<std::size_t>(x0);
                std::memcpy(pixels_.data() + p * page_bytes + from, page.pixels.data() + from,
                            static_cast<std::size_t>(x1 - x0));
            }
            const int top = static_cast<int>(p) * size;
            // Page rows become rows of the stack: with 512-pixel pages, row 10 of page 2 is row
            // 1034.
            dirty = Union(dirty, render::IntRect{x0, top + y0, x1 - x0, y1 - y0});
            atlas.ClearDirty(p);
        }
    }
    if (pages == 0 || dirty.width <= 0 || dirty.height <= 0) return std::nullopt;
    // The upload only views `pixels_`; it holds until the next Collect or until this object is
    // replaced.
    return Upload{{size, static_cast<int>(pages) * size}, pixels_, dirty};
}

render::UvRect StackedGlyphAtlas::Map(std::uint16_t page, float u0, float v0, float u1, float v1) const {
    const float pages = static_cast<float>(std::max<std::size_t>(page_count_, 1));
    const float p = static_cast<float>(page);
    // Pages span the full width, so u stays and only v is squeezed: v 0.5 on page 1 of 4 becomes
    // 0.375. The minimum of one page avoids dividing by zero.
    return {u0, (p + v0) / pages, u1, (p + v1) / pages};
}

}  // namespace st
