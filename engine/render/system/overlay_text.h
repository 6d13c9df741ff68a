#pragma once
// Text for the renderer's own overlays (the ad screens, the development figures): laid out with
// the UI's fonts into the UI's glyph atlas, as UI quads in screen pixels. Without fonts (the
// font packages missing) nothing is appended; the UI system has reported that already.
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/text_style.h"
#include "engine/ui/ui_draw_list.h"

namespace st {

struct OverlayTextStyle {
    float size_px = 16.0f;
    TextAlignment alignment = TextAlignment::UpperLeft;
    Color color{1, 1, 1, 1};
};

// Appends the glyphs of `text` placed in `rect` (pixels); returns the laid-out size.
TextSize AppendOverlayText(GlyphAtlas& atlas, std::string_view text, const OverlayTextStyle& style,
                           const TextRect& rect, std::vector<UiDrawQuad>& out);

// A solid rectangle of the overlay.
UiDrawQuad OverlayBox(float x, float y, float width, float height, Color color);

}  // namespace st
