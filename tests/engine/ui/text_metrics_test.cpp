// Preferred sizes of Text from the installed fonts' real metrics.
#include "tests/engine/ui/ui_fixture.h"

namespace st::test {
namespace {

class TextMetrics : public UiTest {
protected:
    Text& MakeText(const std::string& s, int size, float rect_width = 1000, bool wrap = true) {
        GameObject& canvas = MakeCanvas("Canvas");
        GameObject& o = MakeRect("Label", canvas, {0, 0}, {0, 0}, {0, 0}, {rect_width, 100});
        Text& t = o.AddComponent<Text>();
        t.text = s;
        t.fontSize = size;
        t.wrap = wrap;
        return t;
    }
};

TEST_F(TextMetrics, OneEnglishWordMeasuresItsGlyphAdvancesAndOneLine) {
    // DejaVu Sans advances (units of 2048): H 1540, e 1260, l 569, l 569, o 1253 = 5191,
    // 253.5 px at 100 px before kerning; its line is ascent + descent, about 1.16 em.
    const Text& t = MakeText("Hello", 100);
    EXPECT_NEAR(t.preferredWidth(), 253.5f, 4.0f);
    EXPECT_NEAR(t.preferredHeight(), 116.4f, 3.0f);

    // Twice the size, twice the extent.
    const Text& big = MakeText("Hello", 200);
    EXPECT_NEAR(big.preferredWidth(), 2 * t.preferredWidth(), 2.0f);
}

TEST_F(TextMetrics, JapaneseLineIsFullWidthGlyphsFromTheJapaneseFace) {
    // Seven full-width characters, each one em wide and set solid: 7 em.
    const Text& t = MakeText("こんにちは世界", 40);
    EXPECT_NEAR(t.preferredWidth(), 7 * 40.0f, 1.0f);
    // One line of the Japanese face, taller than the Latin face's line.
    const float h = t.preferredHeight();
    EXPECT_GT(h, 40.0f * 1.17f);
    EXPECT_LT(h, 40.0f * 1.6f);
}

TEST_F(TextMetrics, PreferredHeightWrapsToTheRectWidthOnlyWhenWrapIsOn) {
    const float one_line = MakeText("今日は学校へ行きます", 20, 1000).preferredHeight();
    // 10 characters of 20 units in a rect 90 wide: 4 per line, 3 lines.
    const Text& wrapped = MakeText("今日は学校へ行きます", 20, 90);
    EXPECT_NEAR(wrapped.preferredHeight(), 3 * one_line, 1.0f);
    EXPECT_NEAR(wrapped.preferredWidth(), 200.0f, 1.0f);  // the width stays unwrapped
    EXPECT_NEAR(MakeText("今日は学校へ行きます", 20, 90, false).preferredHeight(), one_line, 0.01f);
    // A rect resized after the last layout pass wraps to its new width at once.
    Text& t = MakeText("今日は学校へ行きます", 20, 1000);
    t.gameObject().GetComponent<UiRect>()->sizeDelta.x = 130;  // 6 per line
    EXPECT_NEAR(t.preferredHeight(), 2 * one_line, 1.0f);
}

TEST_F(TextMetrics, EmptyTextWantsNothing) {
    const Text& t = MakeText("", 30);
    EXPECT_EQ(t.preferredWidth(), 0.0f);
    EXPECT_EQ(t.preferredHeight(), 0.0f);
}

}  // namespace
}  // namespace st::test
