#pragma once
// Named axes and buttons, bound to keys and mouse movement by a table of strings (as kept in
// the settings): each row is a name and its bindings, e.g.
//   {"Horizontal", "A/D, Left/Right"}   negative/positive key pairs, alternatives by comma
//   {"Jump",       "Space"}             a single key is a positive binding (a button)
//   {"Fire1",      "Mouse0, LeftControl"}
//   {"Mouse X",    "MouseX"}            mouse movement ("MouseX" or "MouseY"), alone in its row
//   {"Zoom",       "MouseWheel"}        the mouse wheel's turn this frame, alone in its row
//   {"Horizontal", "A/D, PadLeftX"}     a controller stick axis (key.h's PadAxis names) beside
//                                       keys: the keys win while one is held
// Key names are those of key.h.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/key.h"

namespace st {

enum class AxisSource : std::uint8_t { Keys, MouseX, MouseY, MouseWheel };

struct AxisBinding {
    std::string name;
    AxisSource source = AxisSource::Keys;
    std::vector<Key> negative;
    std::vector<Key> positive;
    // Key axes (the smoothed value): speed toward a pressed direction and back to rest, in
    // units per second; with snap, pressing the opposite direction starts from 0.
    float sensitivity = 3.0f;
    float gravity = 3.0f;
    float dead = 0.001f;  // smoothed values smaller than this read as 0
    bool snap = true;
    // Mouse axes: value per pixel of movement (the axis is per frame, not smoothed).
    float mouse_scale = 0.1f;
    // A controller stick axis read (not smoothed) while none of the keys is held; values
    // inside pad_dead read 0, the rest is rescaled to run from 0 at pad_dead to 1.
    std::optional<PadAxis> pad;
    float pad_dead = 0.2f;
};

struct KeyMap {
    std::vector<AxisBinding> axes;
    const AxisBinding* Find(std::string_view name) const;  // names are case-sensitive
};

using KeyMapTable = std::vector<std::pair<std::string, std::string>>;

// nullopt and an error naming the row and the offending word on any unknown key, empty
// binding, mixed mouse/key row or repeated name; nothing of a bad table is used.
std::optional<KeyMap> ParseKeyMap(const KeyMapTable& table, std::string* error);

// Horizontal A/D, Left/Right and the left stick; Vertical S/W, Down/Up and the left stick;
// Mouse X; Mouse Y; Mouse ScrollWheel the wheel; Jump Space; Fire1 Mouse0 and LeftControl;
// Fire2 Mouse1 and LeftAlt; Run LeftShift; Submit Return, the controller's A and Start;
// Previous Left, the d-pad's left and the left shoulder; Next Right, the d-pad's right and the
// right shoulder; Focus Up/Down/Left/Right the d-pad and Focus Press the controller's A (a
// panel's highlight, focus_scope.h); Cancel Escape, the controller's Start and Back. For the
// controller: Turn X and Turn Y the right stick; Button A..Button Y the face buttons; Shoot
// the right shoulder and trigger; Menu Start; Command Back. Orbit Mouse1 (the right button,
// held to orbit a camera).
const KeyMapTable& DefaultKeyMapTable();
KeyMap DefaultKeyMap();

}  // namespace st
