/*
 * Lays out short texts with the default fonts and checks the resulting quads against the
 * rectangle, the measuring function and the atlas pixels. LayoutText fills the atlas as it goes,
 * so a quad's page and UV values are read back from the same atlas that was passed in. Exact glyph
 * shapes depend on the installed fonts, so positions are compared with tolerances, while counts,
 * byte offsets and agreement with MeasureText are checked closely.
 */
#include "engine/ui/text/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "tests/engine/text/font_fixture.h"

namespace st {
namespace {

// The limits start inverted so that the first quad replaces all four. With no quads the box stays
// inverted, with x0 greater than x1.
struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

Box InkBox(const TextLayout& layout) {
    Box b;
    for (const GlyphQuad& q : layout.quads) {
        b.x0 = std::min(b.x0, q.x0);
        b.y0 = std::min(b.y0, q.y0);
        b.x1 = std::max(b.x1, q.x1);
        b.y1 = std::max(b.y1, q.y1);
    }
    return b;
}

struct AlignCase {
    TextAlignment alignment;
    float h;  // expected share of free space before the ink: 0, 0.5 or 1
    float v;
    // Prints the alignment as its number, matching the number used in the test names below.
    friend void PrintTo(const AlignCase& c, std::ostream* os) { *os << int(c.alignment); }
};

class TextLayoutAlignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextLayoutAlignment, PlacesTheTextInTheRect) {
    const FontSystem* fonts = test::DefaultFonts();
    ASSERT_TRUE(fonts);
    GlyphAtlas atlas(256);
    TextStyle style;
    style.size_px = 20.0f;
    style.alignment = GetParam().alignment;
    const TextRect rect{10.0f, 20.0f, 300.0f, 100.0f};
    const TextLayout layout = LayoutText(*fonts, atlas, "HHHH", style, rect);
    // Stops here if glyphs are missing, since the box of an empty layout would make the checks
    // below meaningless.
    ASSERT_EQ(layout.quads.size(), 4u);
    const Box ink = InkBox(layout);
    // The ink sits inside the text's line box, which is placed by the alignment; a few
    // pixels of tolerance cover side bearings and the space above capitals.
    const float line_x = rect.x + (rect.width - layout.size.width) * GetParam().h;
    // The free space is shared out by the expected fraction. For a text 60 px wide in this
    // rectangle, a horizontal share of 0.5 gives 10 + (300 - 60) * 0.5 = 130 and a share of 1
    // gives 250.
    const float line_y = rect.y + (rect.height - layout.size.height) * GetParam().v;
    EXPECT_NEAR(ink.x0, line_x, 3.0f);
    EXPECT_NEAR(ink.x1, line_x + layout.size.width, 3.0f);
    EXPECT_GE(ink.y0, line_y);
    EXPECT_LE(ink.y1, line_y + layout.size.height + 0.5f);
    EXPECT_GT(ink.y1 - ink.y0, 0.5f * style.size_px);  // capitals are most of an em tall
}

INSTANTIATE_TEST_SUITE_P(Cases, TextLayoutAlignment,
                         ::testing::Values(AlignCase{TextAlignment::UpperLeft, 0.0f, 0.0f},
                                           AlignCase{TextAlignment::UpperCenter, 0.5f, 0.0f},
                                           AlignCase{TextAlignment::MiddleRight, 1.0f, 0.5f},
                                           AlignCase{TextAlignment::MiddleCenter, 0.5f, 0.5f},
                                           AlignCase{TextAlignment::LowerLeft, 0.0f, 1.0f},
                                           AlignCase{TextAlignment::LowerRight, 1.0f, 1.0f}),
                         [](const auto& param_info) { return "alignment_" + std::to_string(int(param_info.param.alignment)); });

TEST(TextLayout, WrapsAtTheRectWidthAndMatchesMeasure) {
    const FontSystem* fonts = test::DefaultFonts();
    ASSERT_TRUE(fonts);
    GlyphAtlas atlas(512);
    TextStyle style;
    style.size_px = 18.0f;
    style.wrap = true;
    const std::string text = "Press the button to start. ボタンを押して始めてください。";
    const TextRect rect{0.0f, 0.0f, 150.0f, 400.0f};
    const TextLayout layout = LayoutText(*fonts, atlas, text, style, rect);
    EXPECT_GT(layout.line_count, 2u);
    // The rectangle starts at x 0, so its width is also its right edge; one pixel is allowed for
    // ink reaching past the advance.
    for (const GlyphQuad& q : layout.quads) EXPECT_LE(q.x1, rect.width + 1.0f);
    // MeasureText takes no rectangle, so the wrap width has to be passed in the style to get the
    // same line breaks.
    style.max_width = rect.width;
    const TextSize measured = MeasureText(*fonts, text, style);
    EXPECT_FLOAT_EQ(layout.size.width, measured.width);
    EXPECT_FLOAT_EQ(layout.size.height, measured.height);
}

TEST(TextLayout, QuadsPointAtTheirGlyphsInTheAtlas) {
    const FontSystem* fonts = test::DefaultFonts();
    ASSERT_TRUE(fonts);
    GlyphAtlas atlas(256);
    TextStyle style;
    style.size_px = 24.0f;
    const std::string text = "aa 学校 \xFF";  // spaces and newlines draw nothing; bad bytes draw U+FFFD
    const TextLayout layout = LayoutText(*fonts, atlas, text, style, TextRect{0, 0, 400, 100});
    // Two letters, two kanji and one replacement character make five quads; the two spaces add
    // none.
    ASSERT_EQ(layout.quads.size(), 5u);
    // UV values are fractions of the page, so multiplying by the page size turns them back into
    // pixels.
    const float page = float(atlas.page_size());
    for (const GlyphQuad& q : layout.quads) {
        ASSERT_LT(q.page, atlas.page_count());
        // The UV rectangle has the quad's pixel size and holds ink.
        EXPECT_NEAR((q.u1 - q.u0) * page, q.x1 - q.x0, 0.01f);
        EXPECT_NEAR((q.v1 - q.v0) * page, q.y1 - q.y0, 0.01f);
        // Pixels are stored row by row, one value each, so y * page_size + x addresses a pixel. A
        // sum of zero would mean that the quad points at an empty part of the page.
        const auto& pixels = atlas.page(q.page).pixels;
        int ink = 0;
        for (int y = int(q.v0 * page); y < int(q.v1 * page); ++y) {
            for (int x = int(q.u0 * page); x < int(q.u1 * page); ++x) ink += pixels[std::size_t(y) * atlas.page_size() + x];
        }
        EXPECT_GT(ink, 0);
    }
    // The same glyph twice shares its atlas place; clusters are byte offsets of the characters.
    EXPECT_EQ(layout.quads[0].u0, layout.quads[1].u0);
    EXPECT_EQ(layout.quads[0].cluster, 0u);
    EXPECT_EQ(layout.quads[1].cluster, 1u);
    // The first kanji starts at byte 3, after two letters and a space. Each kanji takes three
    // bytes, so the second starts at 6, the space is at 9 and the bad byte at 10, which is the
    // text size 11 minus 1.
    EXPECT_EQ(layout.quads[2].cluster, 3u);
    EXPECT_EQ(layout.quads[4].cluster, text.size() - 1);
    // Glyphs advance left to right on one line.
    for (std::size_t i = 1; i < layout.quads.size(); ++i) EXPECT_GT(layout.quads[i].x0, layout.quads[i - 1].x0);
}

TEST(TextLayout, NonFiniteRectsGiveFinitePositions) {
    const FontSystem* fonts = test::DefaultFonts();
    ASSERT_TRUE(fonts);
    GlyphAtlas atlas(256);
    TextStyle style;
    style.wrap = true;
    style.alignment = TextAlignment::MiddleCenter;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Wrapping and centring both use the rectangle's size, so a NaN or infinite value would spread
    // into every position if it were used as given.
    const TextLayout layout = LayoutText(*fonts, atlas, "Hi 日本", style, TextRect{nan, 0.0f, std::numeric_limits<float>::infinity(), nan});
    // All four visible characters must still be drawn; otherwise the loop below could pass with
    // nothing to check.
    ASSERT_EQ(layout.quads.size(), 4u);
    for (const GlyphQuad& q : layout.quads) {
        EXPECT_TRUE(std::isfinite(q.x0) && std::isfinite(q.y0) && std::isfinite(q.x1) && std::isfinite(q.y1));
    }
}

}  // namespace
}  // namespace st
