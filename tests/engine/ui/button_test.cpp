// Buttons: click bindings from scene data calling registered operations with their argument.
#include "engine/core/log.h"
#include "engine/scene/scene_file.h"
#include "tests/engine/ui/click_counter.h"
#include "tests/engine/ui/ui_fixture.h"

namespace st::test {
namespace {

// A button at screen (100..300, 410..490) whose bindings are `bindings` (a JSON array).
std::string MenuScene(const std::string& bindings) {
    // The rect is laid out from the lower-left corner with y up, while pointer positions count
    // down from the top. On the 590 px high screen the button spans 100 to 180 from the bottom,
    // which is 410 to 490 from the top. The bindings are pasted in as they are, so they must
    // already be JSON.
    return R"({"format": 1, "name": "Menu", "objects": [
      {"name": "Root", "components": [{"type": "ClickCounter"}]},
      {"name": "Canvas", "components": [{"type": "UiRect"}, {"type": "Canvas"}], "children": [
        {"name": "Go", "components": [
          {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                        "anchoredPosition": [100, 100], "sizeDelta": [200, 80]}},
          {"type": "Image"},
          {"type": "Button", "fields": {"onClick": )" +
           bindings + R"(}}]}]}]})";
}

// Returns the result unchecked, because the tests of bad bindings need the failed result and its
// error text.
SceneLoadResult Load(const std::string& bindings) {
    return SceneLoader(ST_SOURCE_DIR "/assets/prefabs").LoadText(MenuScene(bindings), "menu.json");
}

class ButtonTest : public UiTest {
protected:
    void LoadMenu(const std::string& bindings) {
        SceneLoadResult r = Load(bindings);
        ASSERT_TRUE(r.ok()) << r.ErrorText();
        // The engine takes over the scene here, so the component pointers are looked up afterwards
        // through the engine and not through the moved-from result.
        engine.SetScene(std::move(r.scene));
        Frame();
        counter = engine.scene().FindPath("Root")->GetComponent<ClickCounter>();
        button = engine.scene().FindPath("Canvas/Go")->GetComponent<Button>();
    }
    // Both events are queued before a frame runs. Separate positions let a test press on the
    // button and release off it, or the reverse.
    void Tap(Vec2 down, Vec2 up) {
        ASSERT_TRUE(input.InjectPointer(PointerPhase::Down, down));
        ASSERT_TRUE(input.InjectPointer(PointerPhase::Up, up));
        Frame(2);  // the release waits for the frame after the press
    }
    // Both point into the scene the engine owns, so they hold only until the next SetScene.
    ClickCounter* counter = nullptr;
    Button* button = nullptr;
};

TEST_F(ButtonTest, ClickCallsEachBindingWithItsArgumentAndAFaultEndsOnlyItsBinding) {
    LoadMenu(R"([
        {"target": "Root", "component": "ClickCounter", "op": "Add", "arg": 1},
        {"target": "Root", "component": "ClickCounter", "op": "Fail"},
        {"target": "Canvas", "component": "ClickCounter", "op": "Ping", "arg": null},
        {"target": "Root", "component": "ClickCounter", "op": "Add", "arg": 10},
        {"target": "Root", "component": "ClickCounter", "op": "Ping"}])");
    LogCapture log;
    // The bindings run in order: Add 1, Fail on its unset reference, binding 2 on a Canvas without
    // a ClickCounter, Add 10, then Ping. The two faults give one logged error each, and the index
    // in "onClick[2]" counts from zero. The release is a few pixels from the press but on the same
    // button, so it is still a click.
    Tap({200, 450}, {210, 455});
    EXPECT_EQ(counter->args, (std::vector<int>{1, 10}));
    EXPECT_EQ(counter->pings, 1);
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_TRUE(log.Contains("Root ClickCounter.Fail: missing reference"));
    EXPECT_TRUE(log.Contains("Canvas/Go Button.onClick[2]: object 'Canvas' has no ClickCounter component"));
}

TEST_F(ButtonTest, NoClickWhenNotInteractableOrReleasedElsewhere) {
    LoadMenu(R"([{"target": "Root", "component": "ClickCounter", "op": "Add", "arg": 1}])");
    Tap({200, 450}, {600, 450});  // released off the button
    EXPECT_EQ(counter->total, 0);
    Tap({600, 450}, {200, 450});  // pressed off the button
    EXPECT_EQ(counter->total, 0);

    button->interactable = false;
    Tap({200, 450}, {200, 450});
    EXPECT_EQ(counter->total, 0);
    // A direct call obeys interactable as well, and its result tells the caller that no click took
    // place.
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(counter->total, 0);

    button->interactable = true;
    Tap({200, 450}, {200, 450});
    EXPECT_EQ(counter->total, 1);
    // Click runs the bindings at once, so the total rises from 1 to 2 without another frame.
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(counter->total, 2);
}

TEST_F(ButtonTest, ABindingThatClicksItsOwnButtonIsCutOnce) {
    LoadMenu(R"([{"target": "Root", "component": "ClickCounter", "op": "Add", "arg": 1},
                 {"target": "Canvas/Go", "component": "Button", "op": "Click"}])");
    LogCapture log;
    // The first binding adds 1, then the second calls Click on the button that is still clicking.
    // That inner call is refused with a logged error instead of recursing, and the outer click
    // still counts as done.
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(counter->total, 1);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Contains("Canvas/Go Button.Click: clicked again from its own click bindings"));
    EXPECT_TRUE(button->Click());  // and the button still works
    // The mark that a click is running must be cleared when the outer click ends, or this total
    // would stay at 1.
    EXPECT_EQ(counter->total, 2);
}

TEST_F(ButtonTest, PressedWhileHeld) {
    LoadMenu("[]");
    ASSERT_TRUE(input.InjectPointer(PointerPhase::Down, {200, 450}));
    // Tap would not do here, since it queues the release together with the press and runs both
    // frames before the test can look at the held state.
    Frame();
    EXPECT_TRUE(button->pressed);
    ASSERT_TRUE(input.InjectPointer(PointerPhase::Up, {200, 450}));
    Frame();
    EXPECT_FALSE(button->pressed);
}

// These faults show in the data itself, so the load is refused. A target that exists but lacks the
// component is different: in the click test above such a scene loads and the fault appears only at
// the click.
TEST(ClickBindingData, BindingsThatCannotWorkFailToLoadWithTheReason) {
    struct Case {
        const char* binding;
        const char* message;
    } cases[] = {
        {R"({"target": "Root", "component": "ClickCounter", "op": "Jump"})", "ClickCounter has no operation 'Jump'"},
        {R"({"target": "Root", "component": "Nobody", "op": "Add", "arg": 1})", "no registered class 'Nobody'"},
        {R"({"target": "Root", "component": "ClickCounter", "op": "Add"})", "takes one argument (integer), but \"arg\" is null"},
        {R"({"target": "Root", "component": "ClickCounter", "op": "Ping", "arg": 3})", "takes no argument, but \"arg\" is given"},
        {R"({"target": "Root", "component": "ClickCounter", "op": "Add", "arg": {"n": 1}})", "expected null, a number"},
        {R"({"target": "Root", "component": "ClickCounter", "op": "Ping", "args": []})", "unknown key \"args\""},
        {R"({"target": "Attic", "component": "ClickCounter", "op": "Ping"})", "click binding \"target\""},
        {R"({"component": "ClickCounter", "op": "Ping"})", "without \"target\""},
        {R"("Root.Ping")", "expected click binding"},
    };
    for (const Case& c : cases) {
        const SceneLoadResult r = Load(std::string("[") + c.binding + "]");
        EXPECT_FALSE(r.ok()) << c.binding;
        EXPECT_NE(r.ErrorText().find(c.message), std::string::npos) << c.binding << "\n" << r.ErrorText();
        // The text must also name the component and field, so that the author of a scene can find
        // the binding.
        EXPECT_NE(r.ErrorText().find("Button.onClick"), std::string::npos) << r.ErrorText();
    }
}

// Two screen canvases with a button on the same spot, among world-space canvases (heads of a
// crowd): the tap goes to the canvas sorted on top, also right after a sorting order changes.
TEST_F(ButtonTest, ATapFollowsTheScreenCanvasesSortingOrderAmongWorldSpaceCanvases) {
    // Both canvases put their button on the same rect, so only the argument recorded by the
    // counter tells which one took the tap.
    const auto canvas = [](const char* name, int order, int arg) {
        return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "UiRect"},
            {"type": "Canvas", "fields": {"sortingOrder": )" + std::to_string(order) + R"(}}], "children": [
            {"name": "Go", "components": [
              {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                            "anchoredPosition": [100, 100], "sizeDelta": [200, 80]}},
              {"type": "Image"},
              {"type": "Button", "fields": {"onClick": [{"target": "Root", "component": "ClickCounter",
                                                         "op": "Add", "arg": )" + std::to_string(arg) + R"(}]}}]}]})";
    };
    // The heads carry sorting order 9, above every order the screen canvases get in this test, so
    // they would come out on top if both kinds were ranked in one list.
    std::string heads;
    for (int i = 0; i < 3; ++i)
        heads += R"({"name": "Head", "components": [{"type": "UiRect"},
            {"type": "Canvas", "fields": {"renderMode": "WorldSpace", "sortingOrder": 9}}]},)";
    const std::string text = R"({"format": 1, "name": "Menu", "objects": [)" + heads +
                             R"({"name": "Root", "components": [{"type": "ClickCounter"}]},)" +
                             canvas("Back", 1, 1) + "," + canvas("Front", 0, 2) + "]}";
    SceneLoadResult r = SceneLoader(ST_SOURCE_DIR "/assets/prefabs").LoadText(text, "menu.json");
    ASSERT_TRUE(r.ok()) << r.ErrorText();
    engine.SetScene(std::move(r.scene));
    Frame();
    counter = engine.scene().FindPath("Root")->GetComponent<ClickCounter>();
    Tap({200, 450}, {200, 450});
    // Back starts on top with 1 against 0 and records 1. Front then wins with 5 against 1 and
    // records 2, and Back wins again with 7 against 5. No frame runs between a change and the next
    // tap, so an order remembered from an earlier frame would send the tap to the wrong button.
    engine.scene().FindPath("Front")->GetComponent<Canvas>()->sortingOrder = 5;
    Tap({200, 450}, {200, 450});
    engine.scene().FindPath("Back")->GetComponent<Canvas>()->sortingOrder = 7;
    Tap({200, 450}, {200, 450});
    EXPECT_EQ(counter->args, (std::vector<int>{1, 2, 1}));
}

}  // namespace
}  // namespace st::test
