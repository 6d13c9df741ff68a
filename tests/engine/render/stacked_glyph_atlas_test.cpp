// The glyph atlas's pages stacked into the renderer's one texture: what is sent when, and
// where a page's glyphs end up.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/render/system/stacked_glyph_atlas.h"
#include "engine/render/system/ui_frame.h"
#include "engine/ui/text/font_system.h"

namespace st {
namespace {

// Loaded on the first call and shared by the tests after that. Returns null when loading fails, so
// each test checks it first and skips.
const FontSystem* Fonts() {
    static const std::unique_ptr<FontSystem> fonts = [] {
        std::string error;
        return FontSystem::LoadDefault(&error);
    }();
    return fonts.get();
}

// Rasterises characters from `first` on until the atlas has `pages` pages.
char32_t FillPages(GlyphAtlas& atlas, std::size_t pages, char32_t first) {
    char32_t cp = first;
    while (atlas.page_count() < pages) {
        // Moves on to a new character each time, so the returned value is the first one not yet
        // rasterised. The test below relies on this to add a glyph that the atlas doesn't hold.
        const ResolvedGlyph g = Fonts()->Resolve(cp++);
        atlas.Get(*Fonts(), g.face, g.glyph, 40.0f);
    }
    return cp;
}

TEST(StackedGlyphAtlas, SendsEverythingOnceThenOnlyWhatChangedWithinItsPage) {
    if (Fonts() == nullptr) GTEST_SKIP() << "the default fonts are not installed";
    GlyphAtlas atlas(64);  // small pages: a handful of glyphs each
    const char32_t next = FillPages(atlas, 3, U'A');
    StackedGlyphAtlas stacked;
    const auto full = stacked.Collect(atlas);
    ASSERT_TRUE(full.has_value());
    // Pages are stacked downwards: three 64-pixel pages make a texture of 64 by 192.
    EXPECT_EQ(full->size, glm::ivec2(64, 64 * static_cast<int>(atlas.page_count())));
    EXPECT_EQ(full->dirty.width, 64);
    EXPECT_EQ(full->dirty.height, full->size.y);
    for (std::size_t p = 0; p < atlas.page_count(); ++p) {
        // With one byte per pixel a page takes 64 * 64 = 4096 bytes, so page 2 starts at byte
        // 8192. Collecting also clears each page's dirty flag, which is why the second call has
        // nothing to send.
        EXPECT_EQ(std::memcmp(full->pixels.data() + p * 64 * 64, atlas.page(p).pixels.data(), 64 * 64), 0) << p;
        EXPECT_FALSE(atlas.page(p).dirty);
    }
    EXPECT_FALSE(stacked.Collect(atlas).has_value()) << "nothing changed";

    // One more glyph, on the last page unless it is full: only its rows are sent.
    const std::size_t pages_before = atlas.page_count();
    const ResolvedGlyph g = Fonts()->Resolve(next);
    const AtlasGlyph* added = atlas.Get(*Fonts(), g.face, g.glyph, 40.0f);
    ASSERT_NE(added, nullptr);
    const auto partial = stacked.Collect(atlas);
    ASSERT_TRUE(partial.has_value());
    // Whether the glyph still fits depends on the font and on how full the last page is, so both
    // outcomes are accepted.
    if (atlas.page_count() == pages_before) {
        // The rows count from the top of the stacked texture: a glyph at row 10 of page 2 starts
        // at 2 * 64 + 10 = 138.
        EXPECT_EQ(partial->dirty.y, added->page * 64 + added->rect.y);
        EXPECT_EQ(partial->dirty.height, added->rect.height);
        EXPECT_LE(partial->dirty.width, 64);
    } else {
        EXPECT_EQ(partial->dirty.height, partial->size.y) << "a new page resends everything";
    }
    // The pixels cover the whole texture even when only part of it is dirty, so the offset counts
    // from the top of the texture and not from the dirty area.
    const std::size_t row = static_cast<std::size_t>(added->page) * 64 + static_cast<std::size_t>(added->rect.y);
    EXPECT_EQ(std::memcmp(partial->pixels.data() + row * 64, atlas.page(added->page).pixels.data() + added->rect.y * 64, 64),
              0);

    // Page 1 of 3 samples the middle third of the texture.
    const render::UvRect uv = stacked.Map(1, 0.25f, 0.0f, 0.5f, 1.0f);
    const float pages = static_cast<float>(atlas.page_count());
    // Adding a page changes this fraction for glyphs already placed, so quads have to be mapped
    // with the current page count. The horizontal coordinate passes through unchanged because
    // pages are never side by side.
    EXPECT_FLOAT_EQ(uv.v0, 1.0f / pages);
    EXPECT_FLOAT_EQ(uv.v1, 2.0f / pages);
    EXPECT_FLOAT_EQ(uv.u0, 0.25f);

    UiDrawQuad glyph;
    glyph.texture = UiTextureKind::GlyphAtlas;
    glyph.atlas_page = 2;
    // The conversion must apply the same page mapping: the top of page 2 is 2 / 3 of the way down
    // when there are three pages.
    const render::UiQuad q = ToRenderQuad(glyph, UiTextureLookup{&stacked, {}});
    EXPECT_EQ(q.texture, render::UiTexture::GlyphAtlas);
    EXPECT_FLOAT_EQ(q.uv.v0, 2.0f / pages);
}

TEST(StackedGlyphAtlas, ClearingTheAtlasResendsIt) {
    if (Fonts() == nullptr) GTEST_SKIP() << "the default fonts are not installed";
    GlyphAtlas atlas(64);
    FillPages(atlas, 1, U'a');
    StackedGlyphAtlas stacked;
    ASSERT_TRUE(stacked.Collect(atlas).has_value());
    atlas.Clear();
    // Refills with the same characters up to one page, so the texture's size doesn't reveal the
    // change. The full height expected below shows that clearing is noticed in some other way.
    FillPages(atlas, 1, U'a');
    const auto again = stacked.Collect(atlas);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->dirty.height, again->size.y);
}

}  // namespace
}  // namespace st
