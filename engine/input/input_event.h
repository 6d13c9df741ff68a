#pragma once
// What input devices report. The window layer turns its platform events into these; tests
// and the automation driver inject the very same events, so game code cannot tell them apart.
// Screen positions are pixels with the origin at the top left, y down.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include <glm/vec2.hpp>

#include "engine/input/key.h"

namespace st {

enum class PointerPhase : std::uint8_t { Down, Move, Up };

struct KeyEvent {
    Key key = Key::A;  // a keyboard key; mouse buttons come as PointerEvents
    bool down = false;
};

struct PointerEvent {
    PointerPhase phase = PointerPhase::Move;
    glm::vec2 position{0.0f};
    int button = 0;  // Down and Up: 0 left, 1 right, 2 middle, 3, 4
    // Movement reported by the device itself (relative mouse mode, where the position does
    // not change); without it the movement is the change of position.
    std::optional<glm::vec2> motion;
};

struct TouchEvent {
    int id = 0;  // a finger, from its down to its up
    PointerPhase phase = PointerPhase::Down;
    glm::vec2 position{0.0f};
};

// Makes an axis read `value` (raw and smoothed) until cleared with an empty value.
struct AxisOverrideEvent {
    std::string axis;
    std::optional<float> value;
};

// A game controller's stick axis moved (-1..1, y up). Buttons, triggers included, come as
// KeyEvents of the pad keys.
struct PadAxisEvent {
    PadAxis axis = PadAxis::LeftX;
    float value = 0.0f;
};

// The mouse wheel turned: notches (fractions on a smooth wheel or touchpad), x right, y away
// from the user (scrolling up is positive).
struct WheelEvent {
    glm::vec2 delta{0.0f};
};

using InputEvent = std::variant<KeyEvent, PointerEvent, TouchEvent, AxisOverrideEvent, PadAxisEvent, WheelEvent>;

}  // namespace st
