/*
 * Measures text with the real fonts that the test fixture supplies and checks that unusable fonts
 * are refused. The measuring tests share one FontSystem, assert that it exists before using it,
 * and mostly compare extents as ranges, ratios or sums so that they need no exact glyph widths.
 * Some first ask Resolve which face serves a character and then check that MeasureText agrees with
 * it. The loading tests call FontSystem::Load themselves with requests that must fail and look for
 * the helpful part in the error string.
 */
#include "engine/ui/text/text_layout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/text/utf8.h"
#include "tests/engine/text/font_fixture.h"

namespace st {
namespace {

// Face numbers as Resolve reports them for the fixture's fonts. Latin letters must come from 0 and
// kana from 1, so the expectations below depend on how the fixture orders its fonts.
constexpr FaceIndex kLatin = 0;
constexpr FaceIndex kJapanese = 1;

// Sets only the size. Tests that need wrapping or line spacing change the returned copy, so the
// other tests run on the defaults.
TextStyle Style(float size_px) {
    TextStyle style;
    style.size_px = size_px;
    return style;
}

TEST(TextMeasure, OneEnglishWordHasPlausibleSizeThatScalesWithTheFont) {
    const FontSystem* fonts = test::DefaultFonts();
    ASSERT_TRUE(fonts);
    const TextSize small = MeasureText(*fonts, "Hello", Style(20.0f));
    // Five Latin letters are a little over half an em each; one line is a bit over an em.
    EXPECT_GT(small.width, 2.0f * 20.0f);
    // At 20 px the five letters must measure between 40 and 70 px wide, and the line between 20
    // and 30 px high.
    EXPECT_LT(small.width, 3.5f * 20.0f);
    EXPECT_GT(small.height, 1.0f * 20.0f);
    EXPECT_LT(small.height, 1.5f * 20.0f);
    // Metrics are size independent: twice the size, twice the extent.
    const TextSize large = MeasureText(*fonts, "Hello", Style(40.0f));
    EXPECT_NEAR(large.width, 2.0f * small.width, 0.01f);
    EXPECT_NEAR(large.height, 2.0f * small.height, 0.01f);
    // Longer text is wider; "l" is narrower than "W".
    EXPECT_GT(MeasureText(*fonts, "Hello!", Style(20.0f)).width, small.width);
    EXPECT_LT(MeasureText(*fonts, "l", Style(20.0f)).width, MeasureText(*fonts, "W", Style(20.0f)).width);
    // Pairs are kerned: "AV" is narrower than "A" and "V" set apart.
    EXPECT_LT(MeasureText(*fonts, "AV", Style(20.0f)).width,
              MeasureText(*fonts, "A", Style(20.0f)).width + MeasureText(*fonts, "V", Style(20.0f)).width - 0.5f);
}

TEST(TextMeasure, JapaneseLineUsesTheJapaneseFaceWithFullWidthAdvances) {
    const FontSystem* fonts = test::DefaultFonts();
    ASSERT_TRUE(fonts);
    const std::string line = "こんにちは世界";
    // The loop needs this for comparison: a character no font holds would still resolve to a
    // glyph, so a nonzero glyph number alone does not prove that the character was found.
    const ResolvedGlyph replacement = fonts->Resolve(utf8::kReplacementCharacter);
    for (char32_t cp : utf8::Decode(line)) {
        const ResolvedGlyph g = fonts->Resolve(cp);
        EXPECT_EQ(g.face, kJapanese) << "U+" << std::hex << unsigned(cp);
        EXPECT_NE(g.glyph, 0u);
        EXPECT_FALSE(g.face == replacement.face && g.glyph == replacement.glyph);
    }
    // The line has seven characters, five kana and two kanji, so 7 * 20 = 140 px is expected.
    const TextSize size = MeasureText(*fonts, line, Style(20.0f));
    // Kana and kanji are one em wide each.
    EXPECT_NEAR(size.width, 7.0f * 20.0f, 0.01f);
    EXPECT_GT(size.height, 1.0f * 20.0f);
    EXPECT_LT(size.height, 1.6f * 20.0f);
}

TEST(TextMeasure, FallsBackPerGlyphWithinOneString) {
    const FontSystem* fonts = test::DefaultFonts();
    ASSERT_TRUE(fonts);
    EXPECT_EQ(fonts->Resolve(U'H').face, kLatin);
    EXPECT_EQ(fonts->Resolve(U'5').face, kLatin);
    EXPECT_EQ(fonts->Resolve(U'の').face, kJapanese);
    EXPECT_EQ(fonts->Resolve(U'：').face, kJapanese);  // full-width colon
    const float latin = MeasureText(*fonts, "Level 5", Style(20.0f)).width;
    const float japanese = MeasureText(*fonts, "のプレイヤー", Style(20.0f)).width;
    // The sum holds only if nothing is added or kerned away where the face changes between "5" and
    // "の".
    EXPECT_NEAR(MeasureText(*fonts, "Level 5のプレイヤー", Style(20.0f)).width, latin + japanese, 0.01f);
}

TEST(TextMeasure, InvalidUtf8AndUnknownCharactersMeasureAsTheReplacementGlyph) {
    const FontSystem* fonts = test::DefaultFonts();
    ASSERT_TRUE(fonts);
    const ResolvedGlyph replacement = fonts->Resolve(utf8::kReplacementCharacter);
    ASSERT_NE(replacement.glyph, 0u);  // a real glyph, not the missing-glyph box
    // A valid code point, so this takes the path for characters without a glyph, not the one for
    // ill-formed bytes.
    EXPECT_EQ(fonts->Resolve(0x10FFFD).glyph, replacement.glyph);  // in no font

    // EF BF BD is the replacement character in UTF-8. The literal is split before "B" because a
    // hex escape takes in every hex digit that follows, and B is one.
    const float expected = MeasureText(*fonts, "A\xEF\xBF\xBD" "B", Style(20.0f)).width;
    // Each case holds one ill-formed sequence, which becomes one replacement.
    const std::vector<std::string> bad = {"A\xFF" "B", "A\xE3\x81" "B", "A\xF0\x9F\x98" "B", "A\xC0" "B", "A\x80" "B"};
    // Dropping the bad bytes, replacing each byte of E3 81 separately or swallowing the "B" would
    // each change the width.
    for (std::size_t i = 0; i < bad.size(); ++i) {
        EXPECT_NEAR(MeasureText(*fonts, bad[i], Style(20.0f)).width, expected, 0.01f) << "case " << i;
    }
    EXPECT_GT(MeasureText(*fonts, "\xFF", Style(20.0f)).width, 0.0f);
}

TEST(TextMeasure, WrapsAtTheMaximumWidth) {
    const FontSystem* fonts = test::DefaultFonts();
    ASSERT_TRUE(fonts);
    TextStyle style = Style(16.0f);
    const std::string english = "The quick brown fox jumps over the lazy dog";
    // Measured before wrap is switched on, so its height is that of a single line.
    const TextSize one_line = MeasureText(*fonts, english, style);
    style.wrap = true;
    style.max_width = 100.0f;
    const TextSize wrapped = MeasureText(*fonts, english, style);
    EXPECT_LE(wrapped.width, 100.0f);
    EXPECT_GE(wrapped.height, 4.0f * one_line.height - 0.01f);  // ~270 px of text in 100 px lines

    TextStyle japanese = Style(20.0f);
    japanese.wrap = true;
    japanese.max_width = 70.0f;  // three characters a line
    const TextSize jp_line = MeasureText(*fonts, "あ", Style(20.0f));
    const TextSize jp = MeasureText(*fonts, "あいうえおかきくけこ", japanese);
    // 70 / 20 = 3.5, so three characters fit. Ten characters make lines of 3, 3, 3 and 1, which is
    // four lines, and the width reported is that of the widest line, 60 px, not the 70 px limit.
    EXPECT_NEAR(jp.width, 60.0f, 0.01f);
    EXPECT_NEAR(jp.height, 4.0f * jp_line.height, 0.01f);

    japanese.line_spacing = 1.5f;
    // Spacing counts for the last line too: 4 * 1.5 = 6 line heights. Stretching only the three
    // steps between lines would give 5.5.
    EXPECT_NEAR(MeasureText(*fonts, "あいうえおかきくけこ", japanese).height, 6.0f * jp_line.height, 0.01f);
}

TEST(TextMeasure, EmptyTextAndUnusableSizesMeasureNothing) {
    const FontSystem* fonts = test::DefaultFonts();
    ASSERT_TRUE(fonts);
    EXPECT_EQ(MeasureText(*fonts, "", Style(20.0f)).height, 0.0f);
    // NaN fails every ordered comparison and infinity is greater than zero, so a plain "size <= 0"
    // test would let both through.
    for (float size : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        const TextSize s = MeasureText(*fonts, "Hello", Style(size));
        EXPECT_EQ(s.width, 0.0f);
        EXPECT_EQ(s.height, 0.0f);
    }
}

TEST(FontLoading, MissingFamilyNamesThePackageToInstall) {
    LogCapture log;
    const std::vector<FontRequest> requests = {{"Surely No Such Family 7431", "fonts-surely-missing", "", 0}};
    std::string error;
    EXPECT_FALSE(FontSystem::Load(requests, &error));
    EXPECT_NE(error.find("Surely No Such Family 7431"), std::string::npos) << error;
    EXPECT_NE(error.find("fonts-surely-missing"), std::string::npos) << error;
    // The failure is reported twice, in the caller's string and as exactly one logged error.
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(FontLoading, BrokenFontFilesAreRefusedWithTheirPath) {
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const std::string truncated = std::string(ST_BINARY_DIR) + "/truncated-font.ttf";
    {
        std::ifstream in(dejavu, std::ios::binary);
        ASSERT_TRUE(in) << "fonts-dejavu-core is not installed";
        // The first 4096 bytes are the genuine start of a font, so the file begins correctly but
        // most of its data is cut off.
        std::vector<char> head(4096);
        in.read(head.data(), std::streamsize(head.size()));
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before Load opens it.
        std::ofstream(truncated, std::ios::binary).write(head.data(), std::streamsize(head.size()));
    }
    const std::string not_a_font = std::string(ST_SOURCE_DIR) + "/CMakeLists.txt";
    for (const std::string& path : {truncated, not_a_font, std::string("/nonexistent/font.ttf")}) {
        LogCapture log;
        const std::vector<FontRequest> requests = {{"DejaVu Sans", "fonts-dejavu-core", path, 0}};
        std::string error;
        EXPECT_FALSE(FontSystem::Load(requests, &error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    // A face index outside a single-face file.
    const std::vector<FontRequest> requests = {{"DejaVu Sans", "fonts-dejavu-core", dejavu, 3}};
    std::string error;
    EXPECT_FALSE(FontSystem::Load(requests, &error));
    // Reached even when an EXPECT above fails, since those do not leave the test. The ASSERT that
    // can leave early comes before the file is written.
    std::remove(truncated.c_str());
}

}  // namespace
}  // namespace st
