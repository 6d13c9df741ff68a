/*
 * Cuts a shaped run into lines, each an index range into the caller's glyphs, so no glyph is
 * copied. BreakLines walks forward, remembers the latest allowed break and steps back to it when a
 * line overflows. Its emit helper then trims trailing spaces and has RunWidth and MetricsOf
 * measure what remains.
 */
#include "engine/ui/text/line_breaking.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/text/break_rules.h"

namespace st {
namespace {

LineMetrics MetricsOf(std::span<const ShapedGlyph> glyphs, std::size_t begin, std::size_t end,
                      std::span<const LineMetrics> face_metrics) {
    // With no glyph to name a face, face 0 supplies the height, so a blank line between two
    // newlines still takes up room.
    if (begin == end) return face_metrics.empty() ? LineMetrics{} : face_metrics[0];
    LineMetrics m;
    for (std::size_t i = begin; i < end; ++i) {
        const LineMetrics& f = face_metrics[glyphs[i].face];
        m.ascent = std::max(m.ascent, f.ascent);
        m.descent = std::max(m.descent, f.descent);
        m.line_gap = std::max(m.line_gap, f.line_gap);
    }
    return m;
}

}  // namespace

float RunWidth(std::span<const ShapedGlyph> glyphs, std::size_t begin, std::size_t end) {
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i) width += (i > begin ? glyphs[i].kern : 0.0f) + glyphs[i].advance;
    return width;
}

void BreakLines(std::span<const ShapedGlyph> glyphs, std::span<const LineMetrics> face_metrics, float wrap_width,
                std::vector<TextLine>& out) {
    out.clear();
    const bool wrap = std::isfinite(wrap_width) && wrap_width > 0.0f;
    const std::size_t n = glyphs.size();
    std::size_t i = 0;
    auto emit = [&](std::size_t begin, std::size_t end) {
        // A line of nothing but spaces shrinks to an empty range with width 0.
        std::size_t visible = end;
        while (visible > begin && glyphs[visible - 1].space) --visible;
        out.push_back({begin, visible, RunWidth(glyphs, begin, visible), MetricsOf(glyphs, begin, visible, face_metrics)});
    };
    if (n == 0) return;
    while (true) {
        const std::size_t begin = i;
        std::size_t last_break = begin;  // where the next line would start; begin: none yet
        float width = 0.0f;
        bool hard_break = false;
        for (; i < n; ++i) {
            const ShapedGlyph& g = glyphs[i];
            if (g.newline) {
                hard_break = true;
                break;
            }
            if (wrap && i > begin && break_rules::CanBreakBetween(glyphs[i - 1].cp, g.cp)) last_break = i;
            const float added = (i > begin ? g.kern : 0.0f) + g.advance;
            // Spaces may run past the edge because emit trims them, and i > begin gives each line
            // at least one glyph, so the loop always advances. With advances of 10 and a wrap
            // width of 25, "ab cd" reaches 30 after the space; c then overflows and the line ends
            // as "ab", width 20.
            if (wrap && !g.space && i > begin && width + added > wrap_width) {
                if (last_break > begin) i = last_break;  // else: a word wider than the line, cut here
                break;
            }
            width += added;
        }
        emit(begin, i);
        if (hard_break) {
            ++i;  // past the newline; text ending in one ends with an empty line
            if (i == n) {
                emit(n, n);
                return;
            }
            continue;
        }
        if (i >= n) return;
    }
}

}  // namespace st
