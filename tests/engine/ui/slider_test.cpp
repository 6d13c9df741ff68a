// Sliders: the value kept in range, whole numbers, and set by pressing and dragging.
#include <cmath>

#include "tests/engine/ui/ui_fixture.h"

namespace st::test {
namespace {

// Checks how a slider's value is kept and how it drives the fill. SetValue is first tried on bare
// Slider objects, with no engine frame; the fixture test then injects pointer events, runs a frame
// after each and reads the value and the fill's anchor.
TEST(SliderValue, ClampedIntoEitherOrderedRangeAndRoundedForWholeNumbers) {
    struct Case {
        float min, max;
        bool whole;
        float set, want;
    } cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 3, 1},     {0, 1, false, -2, 0},
        {10, 0, false, 12, 10},      {0, 10, true, 3.6f, 4},  {0, 10, true, 11.2f, 10},
        {0, 1, false, NAN, 0.5f},    {0, 1, false, INFINITY, 0.5f},
    };
    for (const Case& c : cases) {
        Slider s;
        s.minValue = c.min;
        s.maxValue = c.max;
        s.wholeNumbers = c.whole;
        // The starting value is what the NAN and INFINITY rows expect back: a number that isn't
        // finite leaves it alone.
        s.value = 0.5f;
        s.SetValue(c.set);
        EXPECT_EQ(s.value, c.want) << c.min << ".." << c.max << " set " << c.set;
    }
}

class SliderDrag : public UiTest {};

TEST_F(SliderDrag, PressAndDragSetTheValueAndMoveFillAndHandle) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& bar = MakeAt("Volume", canvas, {300, 100}, {200, 20});  // x 200..400
    bar.AddComponent<Image>();  // the bar's background takes the pointer
    Slider& slider = bar.AddComponent<Slider>();
    slider.maxValue = 100;
    UiRect& fill = *MakeRect("Fill", bar, {0, 0}, {0, 0}, {0, 0}, {0, 0}).GetComponent<UiRect>();
    // No width yet, but the bar's full height; the slider then moves anchorMax.x.
    fill.anchorMax = {0, 1};
    slider.fillRect = &fill;
    Frame();

    ASSERT_TRUE(input.InjectPointer(PointerPhase::Down, {250, 100}));
    Frame();
    // 50 pixels into the 200-wide bar is a quarter of 0..100.
    EXPECT_NEAR(slider.value, 25, 1e-3f);
    ASSERT_TRUE(input.InjectPointer(PointerPhase::Move, {450, 100}));  // past the end
    Frame();
    EXPECT_NEAR(slider.value, 100, 1e-3f);
    ASSERT_TRUE(input.InjectPointer(PointerPhase::Move, {350, 100}));
    Frame();
    EXPECT_NEAR(slider.value, 75, 1e-3f);
    EXPECT_NEAR(fill.anchorMax.x, 0.75f, 1e-5f);
    ui.Layout();
    EXPECT_NEAR(fill.rect.z, 150, 1e-3f);

    // The pointer is still down, so without this the move to the left end would give 0.
    slider.interactable = false;
    ASSERT_TRUE(input.InjectPointer(PointerPhase::Move, {200, 100}));
    Frame();
    EXPECT_NEAR(slider.value, 75, 1e-3f);
}

}  // namespace
}  // namespace st::test
