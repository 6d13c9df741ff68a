#pragma once
// Measuring and laying out text: the preferred size a widget asks for, and the positioned,
// textured glyph quads the renderer draws.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/text/font_system.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/text_style.h"

namespace st {

// One glyph to draw: a screen rectangle (pixels, y down) and its place in an atlas page
// (UVs 0..1, v down, matching the page's row order).
struct GlyphQuad {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    std::uint16_t page = 0;
    std::uint32_t cluster = 0;  // byte offset of the character in the UTF-8 text
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    TextSize size;              // the laid-out text's extent (as MeasureText at the rect's width)
    std::size_t line_count = 0;
    std::uint64_t atlas_generation = 0;  // redo the layout when the atlas generation changes
};

// The preferred size: the widest line and the sum of the line heights (each line as tall as
// the largest face on it, times line_spacing). With wrap, lines break at style.max_width.
// Empty text measures 0 x 0.
TextSize MeasureText(const FontSystem& fonts, std::string_view utf8, const TextStyle& style);

// Places the text in `rect` by style.alignment; with wrap, lines break at rect.width. Text
// larger than the rect overflows it (the caller clips if it wants to). Glyph positions are
// snapped to whole pixels. Glyphs missing from the atlas are rasterised into it. Non-finite
// rect values count as 0.
TextLayout LayoutText(const FontSystem& fonts, GlyphAtlas& atlas, std::string_view utf8, const TextStyle& style,
                      const TextRect& rect);

}  // namespace st
