/*
 * Checks that the atlas draws each glyph and size once, packs glyphs into pages without overlap
 * and refuses those that cannot fit. Glyphs enter it either through LayoutText or by resolving a
 * code point to a face and glyph and calling Get. Pages gather a dirty rectangle until ClearDirty,
 * which a renderer would call after uploading.
 */
#include "engine/ui/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/text/text_layout.h"
#include "tests/engine/text/font_fixture.h"

namespace st {
namespace {

// Shared edges count as inside, so a glyph may touch the border of its page.
bool Contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The comparisons are strict, so neighbours that merely touch do not overlap: a rectangle at x 0
// with width 10 is clear of one starting at x 10.
bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(GlyphAtlas, RasterisesOnceAndReportsWhatToUpload) {
    const FontSystem* fonts = test::DefaultFonts();
    ASSERT_TRUE(fonts);
    GlyphAtlas atlas(256);
    TextStyle style;
    style.size_px = 20.0f;
    LayoutText(*fonts, atlas, "Hello 世界", style, TextRect{0, 0, 300, 50});
    const std::size_t glyphs = atlas.glyph_count();
    EXPECT_EQ(glyphs, 6u);  // H e l o 世 界; spaces are never drawn
    ASSERT_EQ(atlas.page_count(), 1u);
    EXPECT_TRUE(atlas.page(0).dirty);
    for (char32_t cp : {U'H', U'e', U'l', U'o', U'世', U'界'}) {
        const ResolvedGlyph g = fonts->Resolve(cp);
        // These glyphs were cached by the layout above, so Get only looks them up.
        const AtlasGlyph* cached = atlas.Get(*fonts, g.face, g.glyph, 20.0f);
        ASSERT_TRUE(cached);
        EXPECT_TRUE(Contains(atlas.page(0).dirty_rect, cached->rect));
    }
    atlas.ClearDirty(0);
    // The same text again finds every glyph cached, so the count stays and the cleared page
    // remains clean.
    LayoutText(*fonts, atlas, "Hello 世界", style, TextRect{0, 0, 300, 50});
    EXPECT_EQ(atlas.glyph_count(), glyphs);
    EXPECT_FALSE(atlas.page(0).dirty);
    EXPECT_TRUE(atlas.page(0).dirty_rect.empty());
    // Another size is another glyph.
    style.size_px = 30.0f;
    LayoutText(*fonts, atlas, "H", style, TextRect{0, 0, 300, 50});
    EXPECT_EQ(atlas.glyph_count(), glyphs + 1);
    EXPECT_TRUE(atlas.page(0).dirty);
}

TEST(GlyphAtlas, AddsPagesWhenFullWithoutOverlappingGlyphs) {
    const FontSystem* fonts = test::DefaultFonts();
    ASSERT_TRUE(fonts);
    GlyphAtlas atlas(64);
    // The pointers are held while more glyphs and pages are added, so the test relies on Get's
    // results staying valid as the atlas grows.
    std::vector<const AtlasGlyph*> placed;
    for (char32_t cp = U'A'; cp <= U'Z'; ++cp) {
        for (float size : {18.0f, 26.0f}) {
            const ResolvedGlyph g = fonts->Resolve(cp);
            const AtlasGlyph* cached = atlas.Get(*fonts, g.face, g.glyph, size);
            ASSERT_TRUE(cached);
            placed.push_back(cached);
        }
    }
    // 26 letters in two sizes make 52 glyphs, too many for two pages of 64 by 64 pixels.
    EXPECT_GT(atlas.page_count(), 2u);
    const PixelRect page{0, 0, atlas.page_size(), atlas.page_size()};
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_TRUE(Contains(page, placed[i]->rect));
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            if (placed[i]->page == placed[j]->page) {
                EXPECT_FALSE(Overlap(placed[i]->rect, placed[j]->rect)) << i << " " << j;
            }
        }
    }
}

TEST(GlyphAtlas, RefusesGlyphsLargerThanAPageOnceWithAWarning) {
    const FontSystem* fonts = test::DefaultFonts();
    ASSERT_TRUE(fonts);
    LogCapture log;
    GlyphAtlas atlas(64);
    const ResolvedGlyph g = fonts->Resolve(U'W');
    EXPECT_EQ(atlas.Get(*fonts, g.face, g.glyph, 200.0f), nullptr);
    EXPECT_EQ(atlas.Get(*fonts, g.face, g.glyph, 200.0f), nullptr);
    // Two refusals of the same glyph and size give one warning. The count is taken before the next
    // two calls, which are refused for their sizes.
    EXPECT_EQ(log.Count("does not fit"), 1u);
    EXPECT_EQ(atlas.Get(*fonts, g.face, g.glyph, std::numeric_limits<float>::quiet_NaN()), nullptr);
    EXPECT_EQ(atlas.Get(*fonts, g.face, g.glyph, 5000.0f), nullptr);
    // The text still lays out; the glyph is just not drawn.
    TextStyle style;
    style.size_px = 200.0f;
    const TextLayout layout = LayoutText(*fonts, atlas, "W", style, TextRect{0, 0, 500, 500});
    EXPECT_TRUE(layout.quads.empty());
    // The width comes from the glyph's advance, so it is there even with no quad.
    EXPECT_GT(layout.size.width, 100.0f);
}

}  // namespace
}  // namespace st
