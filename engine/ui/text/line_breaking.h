#pragma once
// Splits a shaped glyph run into lines: at hard line breaks always, and with wrapping where a
// line would grow wider than the wrap width — after spaces in Latin text, between characters
// in Japanese text (kinsoku rules respected), and inside a word only when it alone is wider
// than the line.
#include <cstddef>
#include <span>
#include <vector>

#include "engine/ui/text/text_shaping.h"

namespace st {

struct TextLine {
    std::size_t begin = 0;  // first glyph of the line
    std::size_t end = 0;    // one past its last visible glyph: trailing spaces and the newline excluded
    float width = 0.0f;     // advance width of [begin, end)
    LineMetrics metrics;    // the largest of the faces on the line (the primary face if it is empty)
};

// Replaces `out` with the lines of `glyphs`. wrap_width <= 0 or not finite: no wrapping.
// An empty run has no lines.
void BreakLines(std::span<const ShapedGlyph> glyphs, std::span<const LineMetrics> face_metrics, float wrap_width,
                std::vector<TextLine>& out);

// The width of glyphs [begin, end) set on one line (the first glyph's kerning dropped).
float RunWidth(std::span<const ShapedGlyph> glyphs, std::size_t begin, std::size_t end);

}  // namespace st
