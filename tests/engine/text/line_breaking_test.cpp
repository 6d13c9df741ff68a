// Line breaking on synthetic glyphs: every character 10 px wide, so expected breaks are exact.
#include "engine/ui/text/line_breaking.h"

#include <gtest/gtest.h>

#include "engine/ui/text/break_rules.h"
#include "engine/ui/text/utf8.h"

namespace st {
namespace {

// One glyph per code point keeps glyph indexes equal to text positions, which lets Lines cut the
// text with a line's begin and end. A newline gets no width, so it never pushes a line over the
// limit.
std::vector<ShapedGlyph> Synthetic(std::u32string_view text) {
    std::vector<ShapedGlyph> glyphs;
    for (char32_t cp : text) {
        ShapedGlyph g;
        g.cp = cp;
        g.newline = cp == U'\n';
        g.space = break_rules::IsBreakingSpace(cp);
        g.advance = g.newline ? 0.0f : 10.0f;
        glyphs.push_back(g);
    }
    return glyphs;
}

// The lines as text, each line's visible part only.
std::vector<std::u32string> Lines(std::u32string_view text, float wrap_width) {
    const auto glyphs = Synthetic(text);
    const std::vector<LineMetrics> metrics = {{8.0f, 2.0f, 0.0f}};
    std::vector<TextLine> lines;
    BreakLines(glyphs, metrics, wrap_width, lines);
    std::vector<std::u32string> out;
    for (const TextLine& line : lines) {
        // The width must cover the visible range only: "abc" followed by hanging spaces measures
        // 30, not more.
        EXPECT_FLOAT_EQ(line.width, 10.0f * float(line.end - line.begin));
        out.push_back(std::u32string(text.substr(line.begin, line.end - line.begin)));
    }
    return out;
}

struct BreakCase {
    const char* name;
    std::u32string text;
    // Zero turns wrapping off, leaving only the breaks made by newlines.
    float wrap_width;
    std::vector<std::u32string> lines;
    friend void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }
};

class LineBreaking : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaking, BreaksWhereExpected) {
    EXPECT_EQ(Lines(GetParam().text, GetParam().wrap_width), GetParam().lines);
}

// In "words", "the quick" takes 90 of 100 px and adding " brown" would make 150, so the line ends
// there. In "exact_fit", "abc" fills all 30 px and still fits. In "closing_punctuation_stays",
// three characters would fit, but the full stop would then start the next line, so the character
// before it moves down too. In "hard_breaks", the final newline opens one more, empty line.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaking,
    ::testing::Values(
        BreakCase{"no_wrap", U"the quick brown fox", 0.0f, {U"the quick brown fox"}},
        BreakCase{"words", U"the quick brown fox", 100.0f, {U"the quick", U"brown fox"}},
        BreakCase{"exact_fit", U"abc def", 30.0f, {U"abc", U"def"}},
        BreakCase{"spaces_hang", U"abc     def", 40.0f, {U"abc", U"def"}},
        BreakCase{"long_word_is_cut", U"abcdefghij xy", 40.0f, {U"abcd", U"efgh", U"ij", U"xy"}},
        BreakCase{"hard_breaks", U"ab\n\ncd\n", 0.0f, {U"ab", U"", U"cd", U""}},
        BreakCase{"japanese_per_character", U"あいうえおかきくけこ", 30.0f, {U"あいう", U"えおか", U"きくけ", U"こ"}},
        // Kinsoku: 。 and ょ never start a line, 「 never ends one.
        BreakCase{"closing_punctuation_stays", U"あいう。えお", 30.0f, {U"あい", U"う。え", U"お"}},
        BreakCase{"small_kana_stays", U"あいしょう", 30.0f, {U"あい", U"しょう"}},
        BreakCase{"opening_bracket_moves", U"あい「う」", 30.0f, {U"あい", U"「う」"}},
        BreakCase{"latin_then_japanese", U"Level 5のプレイヤー", 80.0f, {U"Level 5の", U"プレイヤー"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(LineBreakingEdges, EmptyTextHasNoLinesAndTinyWidthStillProgresses) {
    // Empty text gives no line at all, unlike text ending in a newline, which ends with an empty
    // one.
    EXPECT_TRUE(Lines(U"", 50.0f).empty());
    // Narrower than one glyph: one glyph per line, never an endless loop or an empty line.
    EXPECT_EQ(Lines(U"abc", 1.0f), (std::vector<std::u32string>{U"a", U"b", U"c"}));
}

}  // namespace
}  // namespace st
