// A controller working a panel: the d-pad moves a highlight between the panel's buttons by
// where they stand, A clicks the highlighted one, and only the topmost shown scope answers.
// The keys that work the highlight click no shortcut of the same key as well.
#include "engine/ui/focus_scope.h"

#include "engine/input/key_map.h"
#include "engine/ui/button_shortcut.h"
#include "tests/engine/ui/click_counter.h"
#include "tests/engine/ui/ui_fixture.h"

namespace st::test {
namespace {

class FocusScopeTest : public UiTest {
protected:
    // A panel on its own canvas with a grid of `columns` x `rows` buttons 100 px apart from
    // `origin`; button (c, r) adds 10 * r + c (+ `base`) to the counter.
    FocusScope& MakePanel(const std::string& name, int order, Vec2 origin, int columns, int rows, int base = 0) {
        GameObject& canvas = MakeCanvas(name, order);
        FocusScope& scope = canvas.AddComponent<FocusScope>();
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                GameObject& o = MakeAt(name + std::to_string(r) + std::to_string(c), canvas,
                                       {origin.x + 100.0f * float(c), origin.y + 100.0f * float(r)}, {80, 60});
                o.AddComponent<Image>().color = {1, 1, 1, 1};
                o.AddComponent<Button>().onClick.Add(ClickBinding{&counter_object, "ClickCounter", "Add", base + 10 * r + c});
            }
        }
        return scope;
    }
    void Press(const char* key) {
        ASSERT_TRUE(input.InjectKey(key, true));
        Frame();
        ASSERT_TRUE(input.InjectKey(key, false));
        Frame();
    }
    std::string Focused(const FocusScope& scope) {
        return scope.focused() ? scope.focused()->gameObject().name() : "none";
    }
    GameObject& counter_object = engine.scene().CreateObject("Counter");
    ClickCounter& counter = counter_object.AddComponent<ClickCounter>();
};

TEST_F(FocusScopeTest, TheDPadMovesTheHighlightByPlaceAndAClicksIt) {
    FocusScope& panel = MakePanel("P", 10, {300, 150}, 3, 2);
    Frame();
    Press("PadA");
    EXPECT_TRUE(counter.args.empty()) << "nothing highlighted, nothing clicked";
    const struct {
        const char* key;
        const char* focused;
    } steps[] = {{"PadDown", "P00"},  // the first move: the top left
                 {"PadRight", "P01"}, {"PadRight", "P02"}, {"PadRight", "P02"},  // the edge: stays
                 {"PadDown", "P12"},  {"PadLeft", "P11"},  {"PadUp", "P01"},   {"PadLeft", "P00"}};
    for (const auto& s : steps) {
        Press(s.key);
        EXPECT_EQ(Focused(panel), s.focused) << s.key;
    }
    Press("PadRight");
    Press("PadDown");
    Press("PadA");
    EXPECT_EQ(counter.args, (std::vector<int>{11}));

    // The highlight tints the button; leaving it puts the colour back.
    GameObject& focused = panel.focused()->gameObject();
    EXPECT_NE(focused.GetComponent<Image>()->color.b, 1.0f);
    focused.SetActive(false);
    Frame();
    EXPECT_EQ(Focused(panel), "none");
    EXPECT_EQ(focused.GetComponent<Image>()->color.b, 1.0f);
    Press("PadDown");
    EXPECT_EQ(Focused(panel), "P00");
    panel.gameObject().SetActive(false);
    EXPECT_EQ(panel.gameObject().GetComponentsInChildren<Image>(true)[0]->color.b, 1.0f);
}

TEST_F(FocusScopeTest, OnlyTheTopmostShownScopeAnswersAndCoveredButtonsAreSkipped) {
    FocusScope& back = MakePanel("B", 10, {300, 150}, 2, 1);
    FocusScope& front = MakePanel("F", 11, {800, 150}, 2, 1, 100);
    Frame();
    Press("PadDown");
    Press("PadA");
    EXPECT_EQ(Focused(front), "F00");
    EXPECT_EQ(Focused(back), "none");
    EXPECT_EQ(counter.args, (std::vector<int>{100}));
    front.gameObject().SetActive(false);
    Press("PadRight");
    EXPECT_EQ(Focused(back), "B00") << "the panel behind takes the controller";

    // A backdrop above covers the panel: none of its buttons can be highlighted.
    GameObject& modal = MakeCanvas("Modal", 20);
    MakeAt("Backdrop", modal, {640, 295}, {1280, 590}).AddComponent<Image>();
    Frame();
    EXPECT_EQ(Focused(back), "none");
    Press("PadDown");
    Press("PadA");
    EXPECT_EQ(counter.args, (std::vector<int>{100}));
}

// A panel without a backdrop beside the main panel's A (a shortcut on the controller's A too):
// once a button is highlighted, A presses only the highlight; before the first move, and
// once the panel is gone, A presses the main panel's A again.
TEST_F(FocusScopeTest, AWorksTheHighlightAloneAndTheCoveredShortcutOnlyWithoutOne) {
    KeyMapTable table = DefaultKeyMapTable();
    for (auto& [name, keys] : table)
        if (name == "Button A") keys = "PadA, Space";  // a second key the scope does not claim
    std::string error;
    auto map = ParseKeyMap(table, &error);
    ASSERT_TRUE(map) << error;
    input.SetKeyMap(std::move(*map));

    GameObject& main = MakeCanvas("Main", 0);
    GameObject& a = MakeAt("MainA", main, {1150, 500}, {86, 86});
    a.AddComponent<Image>();
    a.AddComponent<Button>().onClick.Add(ClickBinding{&counter_object, "ClickCounter", "Add", 1000});
    a.AddComponent<ButtonShortcut>().button = "Button A";
    FocusScope& panel = MakePanel("P", 12, {300, 150}, 2, 1);
    Frame();

    Press("PadA");
    EXPECT_EQ(counter.args, (std::vector<int>{1000})) << "no highlight yet: A is the main panel's";
    Press("PadDown");
    Press("PadRight");
    EXPECT_EQ(Focused(panel), "P01");
    Press("PadA");
    EXPECT_EQ(counter.args, (std::vector<int>{1000, 1})) << "the highlight only";

    // A key of the shortcut the scope did not use still presses it in the same frame.
    ASSERT_TRUE(input.InjectKey("PadA", true));
    ASSERT_TRUE(input.InjectKey("Space", true));
    Frame();
    ASSERT_TRUE(input.InjectKey("PadA", false));
    ASSERT_TRUE(input.InjectKey("Space", false));
    Frame();
    EXPECT_EQ(counter.args, (std::vector<int>{1000, 1, 1, 1000}));

    // The claim lasts one frame: with the panel gone, A is the main panel's again.
    panel.gameObject().SetActive(false);
    Press("PadA");
    EXPECT_EQ(counter.args, (std::vector<int>{1000, 1, 1, 1000, 1000}));
}

}  // namespace
}  // namespace st::test
