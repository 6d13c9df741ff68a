// The driver's input and UI commands, called in-process on a Driver.
#include "apps/schooltown/driver_input_commands.h"
#include "engine/ui/touch_widgets.h"
#include "tests/engine/ui/click_counter.h"
#include "tests/engine/ui/ui_fixture.h"

namespace st::test {
namespace {

using app::Json;

// Sends commands as lines of JSON text and parses the text that comes back, so requests pass
// through the driver's own parsing. The effects are then checked directly on the button, stick,
// counter, input and ui of the same engine.
class DriverInput : public UiTest {
protected:
    // The driver member is already built when this body runs, so the commands can be added to it.
    // The button covers x 50 to 150 and y 75 to 125, clear of the stick around (200, 400).
    DriverInput() {
        app::AddInputCommands(driver, engine);
        counter = &engine.scene().CreateObject("Root").AddComponent<ClickCounter>();
        GameObject& canvas = MakeCanvas("Canvas");
        GameObject& go = MakeAt("Go", canvas, {100, 100}, {100, 50});
        go.AddComponent<Image>();
        button = &go.AddComponent<Button>();
        button->onClick.Add({&counter->gameObject(), "ClickCounter", "Add", 5});
        stick = &MakeAt("Stick", canvas, {200, 400}, {200, 200}).AddComponent<TouchStick>();
        stick->radius = 50;
    }
    Json Send(const Json& request) { return Json::parse(driver.HandleLine(request.dump())); }
    void ExpectOk(const Json& request) {
        const Json reply = Send(request);
        EXPECT_EQ(reply["ok"], true) << request.dump() << " -> " << reply.dump();
    }
    void ExpectError(const Json& request, const std::string& fragment) {
        const Json reply = Send(request);
        EXPECT_EQ(reply["ok"], false) << request.dump();
        // A reply without "error" yields an empty text here, so the check fails with both messages
        // printed.
        EXPECT_NE(reply.value("error", "").find(fragment), std::string::npos) << request.dump() << " -> " << reply.dump();
    }
    void Step(int frames = 1) { ExpectOk({{"cmd", "step"}, {"frames", frames}}); }

    app::Driver driver{engine};
    ClickCounter* counter = nullptr;
    Button* button = nullptr;
    TouchStick* stick = nullptr;
};

TEST_F(DriverInput, PressClicksAButtonByPathOrSaysWhyNot) {
    Step();
    // The reply gives the number of click bindings, one here. The press acts at once, so the
    // counter is checked without another step.
    EXPECT_EQ(Send({{"cmd", "press"}, {"path", "Canvas/Go"}})["bindings"], 1);
    EXPECT_EQ(counter->total, 5);

    ExpectError({{"cmd", "press"}, {"path", "Canvas/Stop"}}, "no object at path 'Canvas/Stop'");
    ExpectError({{"cmd", "press"}, {"path", "Canvas/Stick"}}, "has no Button");
    button->interactable = false;
    ExpectError({{"cmd", "press"}, {"path", "Canvas/Go"}}, "is not interactable");
    button->interactable = true;
    button->gameObject().SetActive(false);
    ExpectError({{"cmd", "press"}, {"path", "Canvas/Go"}}, "is inactive");
    // Still 5: none of the refused presses ran the binding.
    EXPECT_EQ(counter->total, 5);
}

TEST_F(DriverInput, APressBeforeTheScenesFirstFrameFindsItStarted) {
    // As a click on the scene's first frame would: its start-ups run before the input.
    EXPECT_EQ(Send({{"cmd", "press"}, {"path", "Canvas/Go"}})["bindings"], 1);
    EXPECT_EQ(counter->total, 5);
    // Add counts the calls that arrive before Start. Zero here, with no step sent, means the press
    // itself saw to it that Start had run.
    EXPECT_EQ(counter->clicks_before_start, 0);
}

TEST_F(DriverInput, PointerTouchKeyAndAxisGoThroughTheInputLikeDevices) {
    ExpectOk({{"cmd", "pointer"}, {"phase", "down"}, {"x", 100}, {"y", 100}, {"button", 0}});
    ExpectOk({{"cmd", "pointer"}, {"phase", "up"}, {"x", 100}, {"y", 100}});
    // Two frames are needed, because press and release were queued together and the release waits
    // for the frame after the press.
    Step(2);
    EXPECT_EQ(counter->total, 5);  // a click on the button

    ExpectOk({{"cmd", "touch"}, {"id", 4}, {"phase", "down"}, {"x", 225}, {"y", 400}});
    Step();
    EXPECT_TRUE(stick->pressed());
    // The finger is 25 px right of the stick's centre at x 200, and 25 / 50 of the radius is 0.5.
    EXPECT_NEAR(stick->value().x, 0.5f, 1e-4f);
    // Not stepped on its own: the lift is handled in the next step, so the stick has let go of the
    // finger by the time its value is compared with the axis.
    ExpectOk({{"cmd", "touch"}, {"id", 4}, {"phase", "up"}, {"x", 225}, {"y", 400}});

    ExpectOk({{"cmd", "key"}, {"key", "Space"}, {"phase", "down"}});
    ExpectOk({{"cmd", "axis"}, {"name", "Horizontal"}, {"value", -0.25}});
    Step();
    // Exactly one step lies between the key event and this check, because GetKeyDown reports the
    // frame in which the key goes down, not the whole time it is held.
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_EQ(input.GetAxis("Horizontal"), -0.25f);
    EXPECT_NEAR(stick->value().x, -0.25f, 1e-4f);  // the stick plays the axes too

    ExpectOk({{"cmd", "axis"}, {"name", "Horizontal"}, {"clear", true}});
    ExpectOk({{"cmd", "key"}, {"key", "Space"}, {"phase", "up"}});
    Step();
    // Clearing takes the injected -0.25 away, so the axis is back at rest.
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
}

TEST_F(DriverInput, ScreenReportsAndSetsTheSizeInPixels) {
    const Json reply = Send({{"cmd", "screen"}});
    EXPECT_EQ(reply, Json({{"ok", true}, {"width", 1280}, {"height", 590}}));
    EXPECT_EQ(Send({{"cmd", "screen"}, {"width", 2560}, {"height", 1180}})["width"], 2560);
    EXPECT_EQ(ui.screen_size(), Vec2(2560, 1180));
    // The refused size must leave the screen at 2560 x 1180. At 1280 x 590 the button ends at x
    // 150, and the hit at (200, 200) below would miss it.
    ExpectError({{"cmd", "screen"}, {"width", 0}, {"height", 10}}, "at least 1 x 1");
    // The button's centre doubles with the screen.
    EXPECT_EQ(Send({{"cmd", "hit"}, {"x", 200}, {"y", 200}})["path"], "Canvas/Go");
}

TEST_F(DriverInput, BadRequestsAreClearErrors) {
    struct Case {
        Json request;
        const char* error;
    } cases[] = {
        {{{"cmd", "touch"}, {"id", 0}, {"phase", "sideways"}, {"x", 1}, {"y", 1}}, "\"phase\" must be"},
        {{{"cmd", "touch"}, {"id", 7}, {"phase", "move"}, {"x", 1}, {"y", 1}}, "touch 7 move without a touch down"},
        {{{"cmd", "touch"}, {"phase", "down"}, {"x", "left"}, {"y", 1}}, "\"x\" must be a number"},
        {{{"cmd", "pointer"}, {"phase", "down"}, {"x", 1}, {"y", 1}, {"button", 9}}, "button 9 is not 0..4"},
        {{{"cmd", "pointer"}, {"phase", "down"}, {"x", 1e300}, {"y", 1}}, "\"x\" is out of range"},
        {{{"cmd", "key"}, {"key", "Hyper"}, {"phase", "down"}}, "unknown key 'Hyper'"},
        {{{"cmd", "key"}, {"key", "W"}, {"phase", "held"}}, "\"down\" or \"up\""},
        {{{"cmd", "axis"}, {"name", "Sideways"}, {"value", 1}}, "unknown axis 'Sideways'"},
        {{{"cmd", "axis"}, {"name", "Horizontal"}}, "missing \"value\""},
    };
    // The table's 1e300 is a valid number in JSON and fits a double, but it lies far beyond the
    // range of a float, so it gets an error of its own instead of the one for text in "x".
    for (const Case& c : cases) ExpectError(c.request, c.error);
}

}  // namespace
}  // namespace st::test
