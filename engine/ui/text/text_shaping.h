#pragma once
// Turns UTF-8 text into a run of glyphs with advances at one size: decoding, per-glyph font
// fallback and pair kerning within a face. No complex shaping (ligatures, right-to-left):
// English and Japanese need none.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/text/font_system.h"

namespace st {

struct ShapedGlyph {
    char32_t cp = 0;
    std::uint32_t cluster = 0;  // byte offset of the character in the UTF-8 text
    FaceIndex face = 0;
    GlyphId glyph = 0;
    float advance = 0.0f;  // pixels
    float kern = 0.0f;     // pixels added before this glyph when it follows the previous one
    bool space = false;    // a breaking space (or tab): hangs at a line end, never drawn
    bool newline = false;  // a hard line break; has no advance
};

// Vertical metrics of one face at one size, in pixels.
struct LineMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
    float line_gap = 0.0f;
    float height() const { return ascent + descent + line_gap; }
};

// Replaces `out` with the glyphs of `text` at size_px. Malformed UTF-8 becomes the
// replacement glyph; control and zero-width formatting characters produce nothing.
void ShapeText(const FontSystem& fonts, std::string_view text, float size_px, std::vector<ShapedGlyph>& out);

// The line metrics of every face of `fonts` at size_px, indexed by FaceIndex.
void ScaleLineMetrics(const FontSystem& fonts, float size_px, std::vector<LineMetrics>& out);

}  // namespace st
