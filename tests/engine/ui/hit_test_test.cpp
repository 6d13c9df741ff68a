// Hit testing: canvas sorting order first, then hierarchy order; only active raycast targets.
#include "tests/engine/ui/ui_fixture.h"

namespace st::test {
namespace {

class HitTest : public UiTest {
protected:
    GameObject& ImageAt(const std::string& name, GameObject& parent, Vec2 center, Vec2 size) {
        GameObject& o = MakeAt(name, parent, center, size);
        o.AddComponent<Image>();
        return o;
    }
    std::string HitAt(Vec2 p) {
        GameObject* o = ui.HitTest(p);
        return o ? o->Path() : "none";
    }
};

TEST_F(HitTest, HigherSortingOrderIsOnTopWhateverTheHierarchySays) {
    // "Front" comes first in the hierarchy but sorts above "Back".
    GameObject& front = MakeCanvas("Front", 5);
    GameObject& back = MakeCanvas("Back", 0);
    ImageAt("Button", front, {200, 200}, {100, 100});
    ImageAt("Wall", back, {640, 295}, {1280, 590});

    EXPECT_EQ(HitAt({200, 200}), "Front/Button");
    EXPECT_EQ(HitAt({600, 400}), "Back/Wall");
    front.GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(HitAt({200, 200}), "Back/Wall");
    back.GetComponent<Canvas>()->sortingOrder = -1;  // equal: the later canvas wins
    EXPECT_EQ(HitAt({200, 200}), "Back/Wall");
    back.SetActive(false);
    EXPECT_EQ(HitAt({200, 200}), "Front/Button");
}

TEST_F(HitTest, LaterSiblingsAndChildrenAreOnTopAndOnlyActiveRaycastTargetsCount) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& panel = ImageAt("Panel", canvas, {300, 300}, {400, 400});
    GameObject& first = ImageAt("First", panel, {300, 300}, {100, 100});
    GameObject& second = ImageAt("Second", panel, {320, 300}, {100, 100});
    Text& label = MakeAt("Label", second, {320, 300}, {100, 100}).AddComponent<Text>();
    label.text = "OK";  // a Text is no raycast target by default

    EXPECT_EQ(HitAt({300, 300}), "Canvas/Panel/Second");
    EXPECT_EQ(HitAt({260, 300}), "Canvas/Panel/First");  // outside Second
    EXPECT_EQ(HitAt({150, 150}), "Canvas/Panel");
    EXPECT_EQ(HitAt({600, 300}), "none");

    label.raycastTarget = true;
    EXPECT_EQ(HitAt({300, 300}), "Canvas/Panel/Second/Label");
    label.raycastTarget = false;
    second.GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(HitAt({300, 300}), "Canvas/Panel/First");
    first.SetActive(false);
    EXPECT_EQ(HitAt({300, 300}), "Canvas/Panel");
    panel.GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(HitAt({300, 300}), "none");
    // Edges: left and top in, right and bottom out.
    second.GetComponent<Image>()->raycastTarget = true;
    EXPECT_EQ(HitAt({270, 250}), "Canvas/Panel/Second");
    EXPECT_EQ(HitAt({370, 300}), "none");
}

TEST_F(HitTest, WorldCanvasesTakeNoPointerEvents) {
    GameObject& plate = MakeCanvas("Plate");
    plate.GetComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
    plate.GetComponent<UiRect>()->sizeDelta = {5000, 5000};
    plate.AddComponent<Image>();
    EXPECT_EQ(HitAt({10, 10}), "none");
}

// The canvas order is kept between frames: it must follow every change of the hierarchy.
TEST_F(HitTest, CanvasOrderFollowsReparentingCreationAndNestedCanvasesComingFree) {
    GameObject& first = MakeCanvas("First");
    GameObject& second = MakeCanvas("Second");
    ImageAt("A", first, {200, 200}, {100, 100});
    ImageAt("B", second, {200, 200}, {100, 100});
    EXPECT_EQ(HitAt({200, 200}), "Second/B");  // the later canvas

    // Moved below a new last object: First is now later in the hierarchy.
    GameObject& holder = engine.scene().CreateObject("Holder");
    first.SetParent(&holder);
    EXPECT_EQ(HitAt({200, 200}), "Holder/First/A");

    // A canvas nested in another is drawn with it; when the outer one is switched off the
    // inner one becomes a root canvas of its own and takes part in the order.
    GameObject& inner = MakeCanvas("Inner", 3, &second);
    UiRect& inner_rect = *inner.GetComponent<UiRect>();  // the whole screen, nested or not
    inner_rect.anchorMin = {0, 0};
    inner_rect.anchorMax = {1, 1};
    inner_rect.sizeDelta = {0, 0};
    ImageAt("C", inner, {200, 200}, {100, 100});
    EXPECT_EQ(HitAt({200, 200}), "Holder/First/A");  // drawn with Second: its order is Second's
    second.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(HitAt({200, 200}), "Second/Inner/C");  // on its own now, sorting order 3
    inner.GetComponent<Canvas>()->sortingOrder = -2;
    EXPECT_EQ(HitAt({200, 200}), "Holder/First/A");
}

}  // namespace
}  // namespace st::test
