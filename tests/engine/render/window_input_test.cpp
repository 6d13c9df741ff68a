// Window events into input events: key names, mouse buttons, touch ids, and nothing left held
// when the window loses focus.
#include <gtest/gtest.h>

#include <variant>

#include "engine/render/system/window_input.h"

namespace st {
namespace {

using render::WindowEvent;
using render::WindowEventType;

WindowEvent KeyEv(WindowEventType type, const char* key, bool repeat = false) {
    WindowEvent e;
    e.type = type;
    e.key = key;
    e.repeat = repeat;
    return e;
}

WindowEvent Mouse(WindowEventType type, render::MouseButton button, glm::vec2 at) {
    WindowEvent e;
    e.type = type;
    e.button = button;
    e.position = at;
    return e;
}

WindowEvent Finger(WindowEventType type, std::int64_t finger, glm::vec2 at) {
    WindowEvent e;
    e.type = type;
    e.finger = finger;
    e.position = at;
    return e;
}

TEST(WindowInput, WindowKeyNamesMapToInputKeys) {
    const struct {
        const char* window;
        std::optional<Key> key;
    } cases[] = {
        {"W", Key::W},           {"Space", Key::Space},        {"LeftShift", Key::LeftShift},
        {"LeftCtrl", Key::LeftControl}, {"RightCtrl", Key::RightControl}, {"F11", Key::F11},
        {"Keypad1", Key::Keypad1}, {"-", Key::Minus},          {"/", Key::Slash},
        {"`", Key::BackQuote},   {"Return", Key::Return},      {"LeftGUI", std::nullopt},
        {"Mouse0", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyFromWindowKeyName(c.window), c.key) << c.window;
}

TEST(WindowInput, KeysGoDownOnceAndRepeatsAndUnknownKeysAreDropped) {
    // The bridge remembers what is held between calls, and Translate appends to `out`, so the
    // checks read one running list.
    WindowInputBridge bridge;
    std::vector<InputEvent> out;
    bridge.Translate(KeyEv(WindowEventType::KeyDown, "W"), out);
    bridge.Translate(KeyEv(WindowEventType::KeyDown, "W", true), out);
    bridge.Translate(KeyEv(WindowEventType::KeyDown, "LeftGUI"), out);
    bridge.Translate(KeyEv(WindowEventType::KeyUp, "W"), out);
    bridge.Translate(KeyEv(WindowEventType::KeyUp, "A"), out);  // never went down here
    // Five events go in and two come out: the first press of W and its release. A release without
    // a matching press is dropped, so ups and downs stay paired.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(std::get<KeyEvent>(out[0]).key, Key::W);
    EXPECT_TRUE(std::get<KeyEvent>(out[0]).down);
    EXPECT_FALSE(std::get<KeyEvent>(out[1]).down);
}

TEST(WindowInput, MouseIsPointerZeroWithButtonNumbers) {
    WindowInputBridge bridge;
    std::vector<InputEvent> out;
    bridge.Translate(Mouse(WindowEventType::MouseMotion, render::MouseButton::None, {10, 20}), out);
    bridge.Translate(Mouse(WindowEventType::MouseButtonDown, render::MouseButton::Right, {11, 21}), out);
    bridge.Translate(Mouse(WindowEventType::MouseButtonUp, render::MouseButton::Right, {12, 22}), out);
    bridge.Translate(Mouse(WindowEventType::MouseButtonDown, render::MouseButton::Middle, {12, 22}), out);
    ASSERT_EQ(out.size(), 4u);
    const auto& move = std::get<PointerEvent>(out[0]);
    EXPECT_EQ(move.phase, PointerPhase::Move);
    EXPECT_EQ(move.position, glm::vec2(10, 20));
    EXPECT_EQ(std::get<PointerEvent>(out[1]).phase, PointerPhase::Down);
    // Right becomes button 1 and middle becomes button 2, as listeners of PointerEvent expect to
    // see them.
    EXPECT_EQ(std::get<PointerEvent>(out[1]).button, 1);
    EXPECT_EQ(std::get<PointerEvent>(out[2]).phase, PointerPhase::Up);
    EXPECT_EQ(std::get<PointerEvent>(out[3]).button, 2);
}

TEST(WindowInput, TheWheelTurnsAsItCameAndAStillOneIsDropped) {
    WindowInputBridge bridge;
    std::vector<InputEvent> out;
    WindowEvent wheel = Mouse(WindowEventType::MouseWheel, render::MouseButton::None, {10, 20});
    // The delta passes through with its sign and fraction unchanged.
    wheel.delta = {0.0f, -1.5f};
    bridge.Translate(wheel, out);
    // A wheel event that did not turn adds nothing to the list, which is why one event remains of
    // the two.
    wheel.delta = {0.0f, 0.0f};
    bridge.Translate(wheel, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(std::get<WheelEvent>(out[0]).delta, glm::vec2(0.0f, -1.5f));
}

TEST(WindowInput, FingersBecomeTouchesWithTheirOwnSmallIds) {
    WindowInputBridge bridge;
    std::vector<InputEvent> out;
    // This id does not fit in 32 bits, so a plain narrowing would lose part of it. The other
    // finger uses 0, which must count as a real finger and not as "none".
    const std::int64_t big = 0x7fff'0000'1234;
    bridge.Translate(Finger(WindowEventType::FingerDown, big, {1, 1}), out);
    bridge.Translate(Finger(WindowEventType::FingerDown, 0, {2, 2}), out);
    bridge.Translate(Finger(WindowEventType::FingerDown, 0, {2, 2}), out);  // down twice: dropped
    bridge.Translate(Finger(WindowEventType::FingerMotion, big, {5, 5}), out);
    bridge.Translate(Finger(WindowEventType::FingerUp, big, {6, 6}), out);
    bridge.Translate(Finger(WindowEventType::FingerUp, big, {6, 6}), out);   // no longer down
    bridge.Translate(Finger(WindowEventType::FingerMotion, 99, {6, 6}), out);  // never down
    // Of the seven events four survive: two downs, one move and one up. A finger must be down for
    // its motion or release to pass, and must be up for a new down.
    ASSERT_EQ(out.size(), 4u);
    const auto& first = std::get<TouchEvent>(out[0]);
    const auto& second = std::get<TouchEvent>(out[1]);
    EXPECT_EQ(first.id, 1) << "touch ids start at 1, apart from the mouse's pointer 0";
    EXPECT_EQ(second.id, 2);
    // A finger keeps the small id it got on touching down through its moves and its release.
    EXPECT_EQ(std::get<TouchEvent>(out[2]).id, first.id);
    EXPECT_EQ(std::get<TouchEvent>(out[2]).phase, PointerPhase::Move);
    EXPECT_EQ(std::get<TouchEvent>(out[3]).phase, PointerPhase::Up);
    // Finger 0 was never lifted, so it is still counted.
    EXPECT_EQ(bridge.fingers_down(), 1u);
}

TEST(WindowInput, LosingFocusReleasesEverythingHeld) {
    WindowInputBridge bridge;
    std::vector<InputEvent> out;
    bridge.Translate(KeyEv(WindowEventType::KeyDown, "W"), out);
    bridge.Translate(KeyEv(WindowEventType::KeyDown, "LeftShift"), out);
    bridge.Translate(Mouse(WindowEventType::MouseButtonDown, render::MouseButton::Left, {30, 40}), out);
    bridge.Translate(Finger(WindowEventType::FingerDown, 7, {50, 60}), out);
    // Clearing the list drops the presses already reported but not the bridge's own record of
    // them, so what follows is purely the answer to the focus loss.
    out.clear();
    WindowEvent lost;
    lost.type = WindowEventType::FocusLost;
    bridge.Translate(lost, out);
    // Two keys, one mouse button and one finger are held, which makes four releases: keys first,
    // then the mouse, then the touch.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_FALSE(std::get<KeyEvent>(out[0]).down);
    EXPECT_FALSE(std::get<KeyEvent>(out[1]).down);
    EXPECT_EQ(std::get<PointerEvent>(out[2]).phase, PointerPhase::Up);
    // The focus event has no position set, so the release must use the last place the bridge saw
    // the pointer; the finger's release does the same.
    EXPECT_EQ(std::get<PointerEvent>(out[2]).position, glm::vec2(30, 40));
    EXPECT_EQ(std::get<TouchEvent>(out[3]).phase, PointerPhase::Up);
    EXPECT_EQ(std::get<TouchEvent>(out[3]).position, glm::vec2(50, 60));
    out.clear();
    // The real key-up may still arrive after focus is lost. The key is no longer held by then, so
    // a second release must not go out.
    bridge.Translate(KeyEv(WindowEventType::KeyUp, "W"), out);
    EXPECT_TRUE(out.empty()) << "already released";
    bridge.Translate(KeyEv(WindowEventType::KeyDown, "W"), out);
    EXPECT_EQ(out.size(), 1u) << "and can go down again";
}

// Every event built here comes from pad 3, so the test follows a single controller from first
// press to removal.
WindowEvent Pad(WindowEventType type, const char* key = "", int axis = 0, float value = 0) {
    WindowEvent e;
    e.type = type;
    e.pad = 3;
    e.key = key;
    e.pad_axis = axis;
    e.value = value;
    return e;
}

TEST(WindowInput, ControllerButtonsSticksAndTriggersAndPullingItOut) {
    WindowInputBridge bridge;
    std::vector<InputEvent> out;
    bridge.Translate(Pad(WindowEventType::PadButtonDown, "PadA"), out);
    // This press is not marked as a repeat, so it can only be dropped because PadA is already
    // held.
    bridge.Translate(Pad(WindowEventType::PadButtonDown, "PadA"), out);  // no second down
    // W is a valid name for a keyboard key, yet as a controller button it must produce nothing.
    bridge.Translate(Pad(WindowEventType::PadButtonDown, "W"), out);     // not a controller button
    bridge.Translate(Pad(WindowEventType::PadAxis, "", 1, 0.75f), out);  // left stick pushed up (SDL: y down)
    bridge.Translate(Pad(WindowEventType::PadAxis, "", 0, 0.25f), out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(std::get<KeyEvent>(out[0]).key, Key::PadA);
    EXPECT_TRUE(std::get<KeyEvent>(out[0]).down);
    EXPECT_EQ(std::get<PadAxisEvent>(out[1]).axis, PadAxis::LeftY);
    // The vertical axis changes sign on the way through, 0.75 becoming -0.75, while the horizontal
    // one keeps its 0.25.
    EXPECT_EQ(std::get<PadAxisEvent>(out[1]).value, -0.75f);
    EXPECT_EQ(std::get<PadAxisEvent>(out[2]).value, 0.25f);

    // The right trigger: down past half way, up only below 0.4.
    out.clear();
    // Step by step: 0.3 is not enough, 0.6 presses, 0.45 is still above the release point, 0.9
    // changes nothing and 0.35 releases. Two separate thresholds keep a trigger resting near one
    // value from flickering between down and up.
    for (float v : {0.3f, 0.6f, 0.45f, 0.9f, 0.35f}) bridge.Translate(Pad(WindowEventType::PadAxis, "", 5, v), out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(std::get<KeyEvent>(out[0]).key, Key::PadRightTrigger);
    EXPECT_TRUE(std::get<KeyEvent>(out[0]).down);
    EXPECT_FALSE(std::get<KeyEvent>(out[1]).down);

    // Pulled out while A is held: A goes up and every stick axis returns to 0.
    out.clear();
    // PadA has been held since the start of the test, as no button-up was ever sent for it.
    bridge.Translate(Pad(WindowEventType::PadRemoved), out);
    // One key release comes first, followed by four axis events, though only two axes had moved.
    // The trigger adds nothing because 0.35 had already released it.
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(std::get<KeyEvent>(out[0]).key, Key::PadA);
    EXPECT_FALSE(std::get<KeyEvent>(out[0]).down);
    for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(std::get<PadAxisEvent>(out[i]).value, 0.0f);
}

}  // namespace
}  // namespace st
