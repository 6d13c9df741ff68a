/*
 * Turns a string into coloured glyph quads, and a rectangle into a plain quad, in the same form as
 * the UI's own draw list, so overlays can go through the same conversion to renderer quads.
 */
#include "engine/render/system/overlay_text.h"

#include "engine/ui/text/text_layout.h"
#include "engine/ui/ui_fonts.h"

namespace st {

TextSize AppendOverlayText(GlyphAtlas& atlas, std::string_view text, const OverlayTextStyle& style,
                           const TextRect& rect, std::vector<UiDrawQuad>& out) {
    const FontSystem* fonts = UiFonts();
    // Without fonts or text, `out` stays as it was and the returned size is a default one.
    if (fonts == nullptr || text.empty()) return {};
    TextStyle text_style;
    text_style.size_px = style.size_px;
    text_style.alignment = style.alignment;
    const TextLayout layout = LayoutText(*fonts, atlas, text, text_style, rect);
    for (const GlyphQuad& g : layout.quads) {
        UiDrawQuad q;
        q.x = g.x0;
        q.y = g.y0;
        q.width = g.x1 - g.x0;
        q.height = g.y1 - g.y0;
        q.color = style.color;
        q.texture = UiTextureKind::GlyphAtlas;
        // The texture coordinates are relative to this page, so the two must travel together until
        // ToRenderQuad maps them into the stacked texture.
        q.atlas_page = g.page;
        q.u0 = g.u0;
        q.v0 = g.v0;
        q.u1 = g.u1;
        q.v1 = g.v1;
        out.push_back(q);
    }
    return layout.size;
}

UiDrawQuad OverlayBox(float x, float y, float width, float height, Color color) {
    UiDrawQuad q;
    q.x = x;
    q.y = y;
    q.width = width;
    q.height = height;
    q.color = color;
    return q;
}

}  // namespace st
