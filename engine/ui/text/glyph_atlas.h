#pragma once
// A cache of rasterised glyphs in single-channel (coverage) bitmaps for the renderer. Glyphs
// are rasterised on first use and kept per (face, glyph, size). The atlas grows by whole
// pages of page_size x page_size bytes, so a glyph's place and UVs never change once given
// out; the renderer uploads each page's dirty rectangle and then clears it.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/ui/text/font_system.h"

namespace st {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

struct AtlasPage {
    std::vector<std::uint8_t> pixels;  // page_size * page_size bytes, rows top to bottom
    bool dirty = false;
    PixelRect dirty_rect;  // union of the glyphs added since the last ClearDirty
};

struct AtlasGlyph {
    std::uint16_t page = 0;
    PixelRect rect;        // in the page; empty for glyphs with no ink (spaces)
    int bearing_x = 0;     // the bitmap's top left relative to the pen on the baseline (y down)
    int bearing_y = 0;
};

class GlyphAtlas {
public:
    static constexpr int kDefaultPageSize = 1024;
    static constexpr float kMaxSizePx = 1024.0f;  // larger glyphs are not rasterised

    // page_size is clamped to 64..8192.
    explicit GlyphAtlas(int page_size = kDefaultPageSize);

    // The cached glyph, rasterised now if it is new. nullptr when it cannot be stored (size
    // not finite, <= 0 or above kMaxSizePx, or a bitmap larger than a page); a warning is
    // logged once per such glyph. Pointers stay valid until Clear().
    const AtlasGlyph* Get(const FontSystem& fonts, FaceIndex face, GlyphId glyph, float size_px);

    int page_size() const { return page_size_; }
    std::size_t page_count() const { return pages_.size(); }
    const AtlasPage& page(std::size_t index) const { return pages_[index]; }
    void ClearDirty(std::size_t page);
    std::size_t glyph_count() const { return glyphs_.size(); }

    // Drops every page and glyph; previous layouts must be redone. generation() counts clears.
    void Clear();
    std::uint64_t generation() const { return generation_; }

    // Glyph sizes are rasterised at quarter-pixel steps; layouts use the same rounding.
    static float RasterSize(float size_px);

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int next_x = 0;
    };
    struct PageShelves {
        std::vector<Shelf> shelves;
        int next_y = 0;
    };

    bool Allocate(int width, int height, std::uint16_t* page, PixelRect* rect);
    bool AllocateInPage(std::size_t page, int width, int height, PixelRect* rect);
    void AddPage();

    int page_size_;
    std::vector<AtlasPage> pages_;
    std::vector<PageShelves> packing_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    std::unordered_set<std::uint64_t> refused_;
    std::uint64_t generation_ = 0;
};

}  // namespace st
