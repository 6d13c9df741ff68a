// Key-map buttons that click on-screen buttons: only the topmost shown one of a name clicks.
#include "engine/ui/button_shortcut.h"
#include "tests/engine/ui/click_counter.h"
#include "tests/engine/ui/ui_fixture.h"

namespace st::test {
namespace {

class ButtonShortcutTest : public UiTest {
protected:
    // A button on its own canvas of `order`, adding `value` to the counter when clicked.
    Button& MakeButton(const std::string& name, int order, const std::string& shortcut, int value) {
        GameObject& canvas = MakeCanvas(name + "Canvas", order);
        GameObject& o = MakeAt(name, canvas, {200.0f + 100.0f * float(order - 10), 200}, {80, 40});
        o.AddComponent<Image>();
        Button& b = o.AddComponent<Button>();
        b.onClick.Add(ClickBinding{&counter_object, "ClickCounter", "Add", value});
        o.AddComponent<ButtonShortcut>().button = shortcut;
        return b;
    }
    void Press(const char* key) {
        ASSERT_TRUE(input.InjectKey(key, true));
        Frame();
        ASSERT_TRUE(input.InjectKey(key, false));
        Frame();
    }
    GameObject& counter_object = engine.scene().CreateObject("Counter");
    ClickCounter& counter = counter_object.AddComponent<ClickCounter>();
};

TEST_F(ButtonShortcutTest, OnlyTheTopmostShownInteractableButtonOfTheNameClicks) {
    Button& back = MakeButton("Back", 10, "Cancel", 1);
    Button& front = MakeButton("Front", 11, "Cancel", 2);
    MakeButton("Other", 12, "Button A", 100);
    Frame();
    Press("Escape");
    EXPECT_EQ(counter.args, (std::vector<int>{2})) << "the front panel only";
    front.gameObject().parent()->SetActive(false);
    Press("Escape");
    EXPECT_EQ(counter.args, (std::vector<int>{2, 1})) << "then the one behind";
    back.interactable = false;
    Press("Escape");
    EXPECT_EQ(counter.args, (std::vector<int>{2, 1})) << "none left: nothing happens";
    Press("PadA");
    EXPECT_EQ(counter.args, (std::vector<int>{2, 1, 100}));

    // A full-screen backdrop on a canvas above covers the button: its shortcut does nothing.
    GameObject& modal = MakeCanvas("Modal", 20);
    GameObject& backdrop = MakeAt("Backdrop", modal, {640, 295}, {1280, 590});
    backdrop.AddComponent<Image>();
    Frame();
    Press("PadA");
    EXPECT_EQ(counter.args, (std::vector<int>{2, 1, 100})) << "covered";
    modal.SetActive(false);
    Press("PadA");
    EXPECT_EQ(counter.args, (std::vector<int>{2, 1, 100, 100}));
}

}  // namespace
}  // namespace st::test
