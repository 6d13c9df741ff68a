// Rect layout: the canvas scaler, anchors, pivot, anchored position and size, under two
// screen sizes.
#include <cmath>

#include "engine/ui/rect_layout.h"
#include "tests/engine/ui/ui_fixture.h"

namespace st::test {
namespace {

TEST(CanvasScaler, BlendsWidthAndHeightRatiosInLogSpace) {
    const Vec2 ref{1280, 590};
    struct Case {
        Vec2 screen;
        float match, scale;
    } cases[] = {
        {{1280, 590}, 0.5f, 1.0f},
        {{2560, 1180}, 0.5f, 2.0f},
        {{2560, 590}, 0.0f, 2.0f},
        {{2560, 590}, 1.0f, 1.0f},
        {{2560, 590}, 0.5f, std::sqrt(2.0f)},
        {{0, 590}, 0.5f, 1.0f},  // no screen yet
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CanvasScaleFactor(c.screen, ref, c.match), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
}

TEST(CanvasScaler, ExpandKeepsTheWholeReferenceOnScreenAndShrinkFillsTheScreen) {
    const Vec2 ref{1920, 1080};
    struct Case {
        Vec2 screen;
        float expand, shrink;
    } cases[] = {
        {{1920, 1080}, 1.0f, 1.0f},
        {{1280, 590}, 590.0f / 1080.0f, 1280.0f / 1920.0f},
        {{800, 600}, 800.0f / 1920.0f, 600.0f / 1080.0f},
        {{2400, 1080}, 1.0f, 1.25f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CanvasScaleFactor(c.screen, ref, 0.5f, CanvasScaleMode::Expand), c.expand, 1e-5f) << c.screen.x;
        EXPECT_NEAR(CanvasScaleFactor(c.screen, ref, 0.5f, CanvasScaleMode::Shrink), c.shrink, 1e-5f) << c.screen.x;
    }
}

class Layout : public UiTest {};

TEST_F(Layout, AnchoredRectsFollowTheirAnchorsUnderTwoScreenSizes) {
    GameObject& canvas = MakeCanvas("Canvas");
    UiRect& corner = *MakeRect("BottomLeft", canvas, {0, 0}, {0, 0}, {10, 20}, {100, 50}).GetComponent<UiRect>();
    UiRect& top_right = *MakeRect("TopRight", canvas, {1, 1}, {1, 1}, {-5, -5}, {50, 30}).GetComponent<UiRect>();
    GameObject& panel_object = MakeRect("Panel", canvas, {0, 0}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    UiRect& panel = *panel_object.GetComponent<UiRect>();
    panel.anchorMax = {1, 1};  // stretched over the canvas with a 10-unit margin
    UiRect& child = *MakeRect("Child", panel_object, {0.5f, 0}, {0.5f, 0}, {0, 4}, {30, 10}).GetComponent<UiRect>();

    struct Case {
        Vec2 screen;
        float scale;  // at match 0.5: the geometric mean of the width and height ratios
    } cases[] = {{{1280, 590}, 1.0f}, {{2560, 1180}, 2.0f}, {{1920, 1080}, std::sqrt(1.5f * 1080.0f / 590.0f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)));
        ASSERT_TRUE(ui.SetScreenSize(c.screen));
        ui.Layout();
        const float w = c.screen.x / c.scale, h = c.screen.y / c.scale;  // canvas units
        const float s = c.scale;

        EXPECT_NEAR(corner.rect.x, 10, 1e-3f);
        EXPECT_NEAR(corner.rect.y, 20, 1e-3f);
        EXPECT_NEAR(corner.rect.z, 100, 1e-3f);
        // On screen: y down from the top, everything times the scale.
        EXPECT_NEAR(corner.screenRect.x, 10 * s, 0.01f);
        EXPECT_NEAR(corner.screenRect.y, c.screen.y - 70 * s, 0.01f);
        EXPECT_NEAR(corner.screenRect.z, 100 * s, 0.01f);
        EXPECT_NEAR(corner.screenRect.w, 50 * s, 0.01f);

        // Pivot at the top-right corner, 5 units in from the canvas's corner.
        EXPECT_NEAR(top_right.rect.x, w - 55, 0.01f);
        EXPECT_NEAR(top_right.rect.y, h - 35, 0.01f);
        EXPECT_NEAR(top_right.screenRect.x + top_right.screenRect.z, c.screen.x - 5 * s, 0.01f);
        EXPECT_NEAR(top_right.screenRect.y, 5 * s, 0.01f);

        EXPECT_NEAR(panel.rect.x, 10, 0.01f);
        EXPECT_NEAR(panel.rect.y, 10, 0.01f);
        EXPECT_NEAR(panel.rect.z, w - 20, 0.01f);
        EXPECT_NEAR(panel.rect.w, h - 20, 0.01f);

        // Anchored to the middle of the panel's bottom edge, pivot there, 4 units up.
        EXPECT_NEAR(child.rect.x, 10 + (w - 20) / 2 - 15, 0.01f);
        EXPECT_NEAR(child.rect.y, 14, 0.01f);
        EXPECT_NEAR(child.ScreenPivot().x, c.screen.x / 2, 0.01f);
        EXPECT_NEAR(child.ScreenPivot().y, c.screen.y - 14 * s, 0.01f);
    }
}

TEST_F(Layout, BadNumbersCountAsZeroAndSizesNeverGoNegative) {
    GameObject& canvas = MakeCanvas("Canvas");
    UiRect& r = *MakeRect("Odd", canvas, {0, 0}, {0, 0}, {NAN, 5}, {-40, INFINITY}).GetComponent<UiRect>();
    ui.Layout();
    EXPECT_EQ(r.rect, Vec4(0, 5, 0, 0));
}

TEST_F(Layout, WorldCanvasRectsAreInCanvasUnitsAroundItsPivot) {
    GameObject& plate = MakeCanvas("NamePlate");
    plate.GetComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
    plate.GetComponent<UiRect>()->sizeDelta = {200, 40};
    plate.transform().SetPosition({3, 2, 1});
    UiRect& label = *MakeRect("Label", plate, {0, 1}, {0, 1}, {0, 0}, {80, 20}).GetComponent<UiRect>();
    ui.SetScreenSize({2560, 1180});  // the screen does not matter in world space
    ui.Layout();
    EXPECT_EQ(plate.GetComponent<UiRect>()->rect, Vec4(-100, -20, 200, 40));
    EXPECT_EQ(label.rect, Vec4(-100, 0, 80, 20));  // its top-left corner at the top-left
    EXPECT_EQ(label.pixelsPerUnit, 0.0f);  // not on the screen
}

}  // namespace
}  // namespace st::test
