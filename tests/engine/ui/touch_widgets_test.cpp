// The movement stick, the turn drag area and touch pads under pointers, fingers and keys.
#include <cmath>

#include "engine/ui/touch_widgets.h"
#include "tests/engine/ui/ui_fixture.h"

namespace st::test {
namespace {

// Drives a stick, a drag area and a pad on one canvas with injected mouse, touch and key events,
// running Frame() between injecting and reading. The stick's value is an offset that lasts while
// it is held, whereas the drag area's is the movement since the previous frame and falls back to
// zero. Screen y runs down and widget y runs up, so expected y values have the opposite sign to
// the pointer's. Stick values stay within length 1, which makes a full diagonal about 0.7071 on
// both axes.
constexpr float kDiagonal = 0.70710678f;

void ExpectVec(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

class TouchWidgets : public UiTest {
protected:
    TouchWidgets() {
        GameObject& canvas = MakeCanvas("Controls");
        // Stick centred at screen (200, 400), radius 50; drag area on the right half.
        GameObject& stick_object = MakeAt("Stick", canvas, {200, 400}, {200, 200});
        stick = &stick_object.AddComponent<TouchStick>();
        stick->radius = 50;
        knob = MakeAt("Knob", stick_object, {200, 400}, {40, 40}).GetComponent<UiRect>();
        stick->knob = knob;
        drag = &MakeAt("Turn", canvas, {960, 295}, {640, 590}).AddComponent<TouchDragArea>();
        pad = &MakeAt("Pad", canvas, {500, 100}, {100, 100}).AddComponent<TouchPad>();
        // One tick before any input, so the first press meets widgets that have already been
        // through a frame.
        Frame();
    }
    // ASSERT_TRUE in these helpers leaves just the helper: a refused event fails the test, but its
    // body runs on.
    void Touch(int id, PointerPhase phase, Vec2 at) { ASSERT_TRUE(input.InjectTouch(id, phase, at)); }
    void Mouse(PointerPhase phase, Vec2 at) { ASSERT_TRUE(input.InjectPointer(phase, at)); }
    void Key(const char* key, bool down) { ASSERT_TRUE(input.InjectKey(key, down)); }

    TouchStick* stick = nullptr;
    UiRect* knob = nullptr;
    TouchDragArea* drag = nullptr;
    TouchPad* pad = nullptr;
};

TEST_F(TouchWidgets, StickFollowsAMouseDragInsideTheUnitDisc) {
    struct Step {
        PointerPhase phase;
        Vec2 at;
        Vec2 value;
        bool pressed;
    } steps[] = {
        {PointerPhase::Down, {200, 400}, {0, 0}, true},
        {PointerPhase::Move, {225, 400}, {0.5f, 0}, true},
        {PointerPhase::Move, {200, 380}, {0, 0.4f}, true},                    // screen y down is stick y up
        {PointerPhase::Move, {500, 100}, {kDiagonal, kDiagonal}, true},       // beyond the radius, and outside
        {PointerPhase::Up, {500, 100}, {0, 0}, false},
    };
    // The rows are one continuous drag, so their order matters. The value is the offset from the
    // centre over the radius: 25 / 50 = 0.5, 20 / 50 = 0.4. At (500, 100) the offset (300, 300) is
    // cut to length 1.
    for (const Step& s : steps) {
        Mouse(s.phase, s.at);
        Frame();
        ExpectVec(stick->value(), s.value, "stick");
        EXPECT_EQ(stick->pressed(), s.pressed);
    }
}

TEST_F(TouchWidgets, StickAnswersToWasdAndArrowsWhenNoPointerHoldsIt) {
    Key("W", true);
    Key("D", true);
    Frame();
    ExpectVec(stick->value(), {kDiagonal, kDiagonal}, "W+D");
    EXPECT_TRUE(stick->pressed());
    // The knob's position is the value times the radius, about 35.36 on both axes, in place of the
    // (100, 100) that MakeAt gave it.
    ExpectVec(knob->anchoredPosition, {50 * kDiagonal, 50 * kDiagonal}, "knob");

    Key("W", false);
    Frame();
    ExpectVec(stick->value(), {1, 0}, "D");

    // A finger on the stick takes over from the keys.
    Touch(3, PointerPhase::Down, {200, 425});
    Frame();
    // D is still down here, yet x reads 0: the keys add nothing to the finger's value.
    ExpectVec(stick->value(), {0, -0.5f}, "finger");
    Touch(3, PointerPhase::Up, {200, 425});
    Key("D", false);
    // Lifting the finger and changing keys happen before the same frame, so the keys must take
    // over in the frame that sees the release.
    Key("Left", true);
    Frame();
    ExpectVec(stick->value(), {-1, 0}, "Left");
    Key("Left", false);
    Frame();
    ExpectVec(stick->value(), {0, 0}, "released");
    EXPECT_FALSE(stick->pressed());
}

TEST_F(TouchWidgets, StickAndDragAreaWorkAtOnceUnderTwoFingers) {
    Touch(0, PointerPhase::Down, {200, 400});
    Touch(1, PointerPhase::Down, {900, 300});
    Frame();
    EXPECT_TRUE(stick->pressed());
    EXPECT_TRUE(drag->pressed());

    Touch(0, PointerPhase::Move, {240, 400});
    Touch(1, PointerPhase::Move, {930, 290});
    Frame();
    // 40 pixels over a radius of 50 is 0.8; the drag reads its raw movement, with y 300 to 290
    // counting as +10.
    ExpectVec(stick->value(), {0.8f, 0}, "stick");
    ExpectVec(drag->value(), {30, 10}, "drag");

    // A frame without movement: the drag reads nothing, the stick keeps its place.
    Frame();
    ExpectVec(drag->value(), {0, 0}, "still");
    ExpectVec(stick->value(), {0.8f, 0}, "stick held");

    // A third finger on the stick is ignored; lifting the first releases it.
    Touch(2, PointerPhase::Down, {150, 400});
    Frame();
    // Had the new finger at x 150 taken over, the stick would read -1.
    ExpectVec(stick->value(), {0.8f, 0}, "third finger ignored");
    Touch(0, PointerPhase::Up, {240, 400});
    Touch(1, PointerPhase::Move, {900, 290});
    Frame();
    EXPECT_FALSE(stick->pressed());
    ExpectVec(stick->value(), {0, 0}, "stick released");
    ExpectVec(drag->value(), {-30, 0}, "drag after");
    EXPECT_TRUE(drag->pressed());
}

TEST_F(TouchWidgets, DragAreaAnswersToTheMouseInReferenceUnits) {
    ASSERT_TRUE(ui.SetScreenSize({2560, 1180}));  // scale 2
    // Lets the new scale take effect before the press.
    Frame();
    Mouse(PointerPhase::Down, {1800, 600});
    Frame();
    Mouse(PointerPhase::Move, {1840, 620});
    Frame();
    // The mouse moved (40, 20) pixels; at scale 2 that is 20 units right and 10 down.
    ExpectVec(drag->value(), {20, -10}, "mouse drag");
    Mouse(PointerPhase::Up, {1840, 620});
    Frame();
    EXPECT_FALSE(drag->pressed());
}

TEST_F(TouchWidgets, DragAreaFollowsItsMouseButtonAnywhereAndStandsStillWhilePinched) {
    // Off by default: neither the right button nor a second finger changes the drag.
    ASSERT_TRUE(input.InjectPointer(PointerPhase::Down, {100, 100}, 1));
    Frame();
    Mouse(PointerPhase::Move, {130, 90});
    Frame();
    ExpectVec(drag->value(), {0, 0}, "right button, off");
    // The button went down outside the area and before this was set, yet the next move counts,
    // measured from (130, 90).
    drag->mouseButton = 1;
    Mouse(PointerPhase::Move, {150, 100});  // over the stick's side of the screen
    Frame();
    ExpectVec(drag->value(), {20, -10}, "right button held");
    // Turning by mouseButton does not count as a press on the area.
    EXPECT_FALSE(drag->pressed());
    ASSERT_TRUE(input.InjectPointer(PointerPhase::Up, {150, 100}, 1));
    Frame();
    Mouse(PointerPhase::Move, {170, 100});
    Frame();
    ExpectVec(drag->value(), {0, 0}, "right button released");

    struct Case {
        bool still;
        Vec2 whilePinched;
    } cases[] = {{false, {20, 0}}, {true, {0, 0}}};
    for (const Case& c : cases) {
        drag->stillWhilePinched = c.still;
        Touch(1, PointerPhase::Down, {900, 300});
        Frame();
        Touch(2, PointerPhase::Down, {1000, 300});
        Frame();
        Touch(1, PointerPhase::Move, {920, 300});
        Touch(2, PointerPhase::Move, {1020, 300});
        Frame();
        // Both fingers moved 20 pixels, but the drag follows the first alone: 20 rather than 40,
        // or 0 when it stands still.
        ExpectVec(drag->value(), c.whilePinched, c.still ? "pinch, still" : "pinch, turning");
        Touch(2, PointerPhase::Up, {1020, 300});
        Frame();
        Touch(1, PointerPhase::Move, {950, 300});
        Frame();
        // From 920 to 950 in both cases: the 20 pixels held back during the pinch are not made up
        // later.
        ExpectVec(drag->value(), {30, 0}, "second finger lifted");
        // Lifted so that the next case starts with no finger down.
        Touch(1, PointerPhase::Up, {950, 300});
        Frame();
    }
}

TEST_F(TouchWidgets, PadRaisesItsValueToLiveListenersOnly) {
    std::vector<Vec2> heard;
    GameObject& listener_object = engine.scene().CreateObject("Listener");
    Behaviour& owner = listener_object.AddComponent<Behaviour>();
    // The listener is tied to `owner`, whose object is destroyed below to end the calls.
    pad->AddListener(owner, [&](Vec2 v) { heard.push_back(v); });

    Touch(0, PointerPhase::Down, {525, 75});  // pad spans 450..550 x 50..150
    Frame();
    Touch(0, PointerPhase::Up, {525, 75});
    Frame();
    ASSERT_EQ(heard.size(), 2u);
    // (525, 75) is 25 right of and 25 above the pad's centre; over its half size of 50 that is 0.5
    // on both axes.
    ExpectVec(heard[0], {0.5f, 0.5f}, "press");
    ExpectVec(heard[1], {0, 0}, "release");
    ExpectVec(pad->value(), {0, 0}, "value");

    Destroy(&listener_object);
    // Runs a frame after Destroy before the next press, which must find no listener.
    Frame();
    Touch(0, PointerPhase::Down, {500, 100});
    Frame();
    EXPECT_EQ(heard.size(), 2u);
    // The pad itself still took the press, so the unchanged count does not come from a missed
    // touch.
    EXPECT_TRUE(pad->pressed());
}

}  // namespace
}  // namespace st::test
