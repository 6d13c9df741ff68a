#pragma once
// Which of SDL's video drivers put a window in front of a person. SDL falls back to drivers
// that draw into memory only ("offscreen", "dummy") when it finds no display server; a game
// window there would run unseen, so the window mode takes them only when they were asked for.
#include <string>
#include <string_view>

namespace st::render {

// True for drivers that show windows on a screen (x11, wayland, kmsdrm, ...); false for
// "offscreen", "dummy", "evdev" and an empty name.
bool DriverShowsWindows(std::string_view driver);

// The driver the user asked for through SDL_VIDEODRIVER, or empty.
std::string RequestedVideoDriver();

// Why a window cannot be shown when SDL picked `driver` on its own: names the display
// variables it looked for.
std::string NoScreenReason(std::string_view driver);

}  // namespace st::render
