#pragma once
// Key names the input layer binds to: SDL's scancode names with the spaces removed, so a key is
// named by its place on the keyboard, not by the layout ("W", "Space", "LeftShift", "Left",
// "F3", "F11", "Escape", "Return", "Keypad1").
#include <string>

namespace st::render {

// An empty string for scancodes that have no name.
std::string KeyNameFromScancode(int scancode);

}  // namespace st::render
