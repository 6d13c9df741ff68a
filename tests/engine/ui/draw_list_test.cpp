// The draw data handed to the renderer: order, textures, text glyphs and world canvases.
#include "engine/ui/ui_draw_list.h"
#include "tests/engine/ui/ui_fixture.h"

namespace st::test {
namespace {

class DrawList : public UiTest {
protected:
    UiDrawList list;
};

TEST_F(DrawList, ScreenQuadsGoBackToFrontWithTheirTexturesAndTint) {
    // The canvas with the higher order is created first, so its badge can come last in the list
    // only through the sorting order, not through the order of creation.
    GameObject& top = MakeCanvas("Top", 1);
    GameObject& back = MakeCanvas("Back", 0);
    MakeAt("Badge", top, {100, 100}, {20, 20}).AddComponent<Image>().color = {1, 0, 0, 1};
    GameObject& panel = MakeAt("Panel", back, {640, 295}, {400, 200});
    panel.AddComponent<Image>().sprite = "panel";
    Text& label = MakeAt("Label", panel, {640, 295}, {300, 100}).AddComponent<Text>();
    label.text = "Hi";
    label.fontSize = 30;
    label.color = {0, 0, 1, 1};
    GameObject& ok = MakeAt("Ok", panel, {640, 370}, {100, 40});
    ok.AddComponent<Image>().sprite = "panel";  // the same picture: one name
    ok.AddComponent<Button>().interactable = false;

    ui.BuildDrawList(list);
    ASSERT_EQ(list.screen.size(), 5u);  // panel, two glyphs, button, badge
    // Panel and button share one entry, and the badge, which has no sprite, adds none.
    EXPECT_EQ(list.images, std::vector<std::string>{"panel"});
    const UiDrawQuad& p = list.screen[0];
    EXPECT_EQ(p.texture, UiTextureKind::Image);
    EXPECT_EQ(p.image, 0u);
    // The panel is centred on (640, 295), so its top-left corner is (640 - 200, 295 - 100) = (440,
    // 195).
    EXPECT_EQ(Vec4(p.x, p.y, p.width, p.height), Vec4(440, 195, 400, 200));
    for (int i = 1; i <= 2; ++i) {
        const UiDrawQuad& g = list.screen[std::size_t(i)];
        EXPECT_EQ(g.texture, UiTextureKind::GlyphAtlas);
        EXPECT_EQ(g.color, label.color);
        EXPECT_GE(g.x, 490);  // inside the label's rect (490..790, 245..345), upper left
        EXPECT_GE(g.y, 245);
        // The label's rect starts at 245, so a single 30 px line placed at its top ends before
        // 300.
        EXPECT_LT(g.y + g.height, 300);
        EXPECT_GT(g.u1, g.u0);
        EXPECT_LT(g.atlas_page, ui.glyph_atlas().page_count());
    }
    EXPECT_LT(list.screen[1].x, list.screen[2].x);  // "H" before "i"
    EXPECT_EQ(list.screen[3].color, (Color{0.784f, 0.784f, 0.784f, 0.5f}));  // a disabled button
    EXPECT_EQ(list.screen[4].color, (Color{1, 0, 0, 1}));                      // the higher canvas last
    EXPECT_TRUE(ui.glyph_atlas().page(0).dirty);  // the renderer has glyphs to upload
}

TEST_F(DrawList, WorldCanvasQuadsAreInCanvasUnitsWithAMatrixIntoTheWorld) {
    GameObject& plate = MakeCanvas("Plate");
    Canvas& canvas = *plate.GetComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::WorldSpace;
    canvas.worldUnitsPerPixel = 0.01f;
    plate.GetComponent<UiRect>()->sizeDelta = {200, 40};
    plate.transform().SetPosition({3, 2, 1});
    MakeRect("Bar", plate, {0, 1}, {0, 1}, {0, 0}, {80, 20}).AddComponent<Image>();

    ui.BuildDrawList(list);
    EXPECT_TRUE(list.screen.empty());
    ASSERT_EQ(list.world.size(), 1u);
    const UiWorldCanvasDraw& w = list.world[0];
    ASSERT_EQ(w.quads.size(), 1u);
    const UiDrawQuad& q = w.quads[0];
    // The canvas is 200 x 40 around its pivot. With y down, its left edge is at -100 and its top
    // at -20, and the bar sits in that corner.
    EXPECT_EQ(Vec4(q.x, q.y, q.width, q.height), Vec4(-100, -20, 80, 20));  // top-left, y down
    // The matrix scales by 0.01, turns y upwards and moves to the canvas position: x is 3 - 100 *
    // 0.01 = 2, and y is 2 + 20 * 0.01 = 2.2.
    const Vec4 top_left = w.world * Vec4(q.x, q.y, 0, 1);
    EXPECT_NEAR(top_left.x, 2.0f, 1e-5f);
    EXPECT_NEAR(top_left.y, 2.2f, 1e-5f);  // 20 units above the pivot
    EXPECT_NEAR(top_left.z, 1.0f, 1e-5f);
    // The origin is the position of the canvas object, not the corner of a quad.
    EXPECT_EQ(w.origin, Vec3(3, 2, 1));
}

}  // namespace
}  // namespace st::test
