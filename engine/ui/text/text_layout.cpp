/*
 * Measures text and turns it into snapped, textured quads. Both entry points go through
 * BreakIntoScratch, which shapes the text, scales the face metrics and breaks lines into one
 * per-thread scratch. MeasureText needs only the returned extent; LayoutText goes on to read the
 * glyphs and lines from the scratch and fetches each bitmap's place from the atlas.
 */
#include "engine/ui/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/text/line_breaking.h"
#include "engine/ui/text/text_shaping.h"

namespace st {
namespace {

// Reused between calls so that measuring a screen full of labels does not allocate.
struct Scratch {
    std::vector<ShapedGlyph> glyphs;
    std::vector<LineMetrics> face_metrics;
    std::vector<TextLine> lines;
};
// The contents last only until the next measure or layout on the same thread, so nothing called
// while LayoutText reads them may start another.
thread_local Scratch t_scratch;

bool UsableSize(float size_px) { return std::isfinite(size_px) && size_px > 0.0f; }

float LineSpacing(const TextStyle& style) {
    return std::isfinite(style.line_spacing) && style.line_spacing >= 0.0f ? style.line_spacing : 1.0f;
}

// Halves round up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where std::round would
// give -3.
float Snap(float v) { return std::floor(v + 0.5f); }

// A rect with a non-finite side would place every glyph at NaN; treat such values as 0.
TextRect Sanitised(const TextRect& rect) {
    const auto finite_or_zero = [](float v) { return std::isfinite(v) ? v : 0.0f; };
    return {finite_or_zero(rect.x), finite_or_zero(rect.y), finite_or_zero(rect.width), finite_or_zero(rect.height)};
}

// Shapes and breaks `utf8` into t_scratch; returns the extent of the lines.
TextSize BreakIntoScratch(const FontSystem& fonts, std::string_view utf8, const TextStyle& style, float wrap_width) {
    Scratch& s = t_scratch;
    ShapeText(fonts, utf8, style.size_px, s.glyphs);
    ScaleLineMetrics(fonts, style.size_px, s.face_metrics);
    // A width of 0 is how BreakLines is told not to wrap.
    BreakLines(s.glyphs, s.face_metrics, style.wrap ? wrap_width : 0.0f, s.lines);
    TextSize size;
    const float spacing = LineSpacing(style);
    for (const TextLine& line : s.lines) {
        size.width = std::max(size.width, line.width);
        size.height += line.metrics.height() * spacing;
    }
    return size;
}

}  // namespace

TextSize MeasureText(const FontSystem& fonts, std::string_view utf8, const TextStyle& style) {
    if (!UsableSize(style.size_px)) return {};
    return BreakIntoScratch(fonts, utf8, style, style.max_width);
}

TextLayout LayoutText(const FontSystem& fonts, GlyphAtlas& atlas, std::string_view utf8, const TextStyle& style,
                      const TextRect& given_rect) {
    const TextRect rect = Sanitised(given_rect);
    TextLayout layout;
    // Set before the early return, so that even an empty layout carries the generation it was made
    // for.
    layout.atlas_generation = atlas.generation();
    if (!UsableSize(style.size_px)) return layout;
    layout.size = BreakIntoScratch(fonts, utf8, style, rect.width);
    const Scratch& s = t_scratch;
    layout.line_count = s.lines.size();
    layout.quads.reserve(s.glyphs.size());

    const float spacing = LineSpacing(style);
    const float h_factor = HorizontalAlignFactor(style.alignment);
    const float inv_page = 1.0f / float(atlas.page_size());
    // The free space is negative when the text is taller than the rect: 30 in a height of 20 with
    // a middle alignment starts 5 pixels above it and overflows evenly.
    float line_top = rect.y + (rect.height - layout.size.height) * VerticalAlignFactor(style.alignment);
    for (const TextLine& line : s.lines) {
        const float line_height = line.metrics.height() * spacing;
        const float ink_height = line.metrics.ascent + line.metrics.descent;
        // Line gap and extra spacing are split evenly above and below the ink. Ascent 12, descent
        // 4, gap 2 and spacing 1.5 give a line height of 27 and an ink height of 16, so a line at
        // 0 has its baseline at 5.5 + 12 = 17.5, snapped to 18.
        const float baseline = Snap(line_top + (line_height - ink_height) * 0.5f + line.metrics.ascent);
        float pen = rect.x + (rect.width - line.width) * h_factor;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const ShapedGlyph& g = s.glyphs[i];
            // Must follow the same kerning rule as RunWidth, or the alignment computed from
            // line.width would be off.
            if (i > line.begin) pen += g.kern;
            if (!g.space) {
                const AtlasGlyph* cached = atlas.Get(fonts, g.face, g.glyph, style.size_px);
                if (cached && !cached->rect.empty()) {
                    GlyphQuad q;
                    // Only the quad is snapped; pen keeps its fraction, so rounding errors do not
                    // add up along the line.
                    q.x0 = Snap(pen) + float(cached->bearing_x);
                    q.y0 = baseline + float(cached->bearing_y);
                    q.x1 = q.x0 + float(cached->rect.width);
                    q.y1 = q.y0 + float(cached->rect.height);
                    q.u0 = float(cached->rect.x) * inv_page;
                    q.v0 = float(cached->rect.y) * inv_page;
                    q.u1 = float(cached->rect.x + cached->rect.width) * inv_page;
                    q.v1 = float(cached->rect.y + cached->rect.height) * inv_page;
                    q.page = cached->page;
                    q.cluster = g.cluster;
                    layout.quads.push_back(q);
                }
            }
            pen += g.advance;
        }
        line_top += line_height;
    }
    return layout;
}

}  // namespace st
