#pragma once
// {"cmd":"screenshot","file":F}: renders the current state of the scene (without advancing it)
// in a hidden window made on the first request, and writes F as PNG. Replies with the picture's
// size and the frame's draw calls and triangles, or an error when no OpenGL 3.3 context can be
// made here (no display, no driver) or the file cannot be written. The picture has the UI's
// screen size (the `screen` request's): the hidden window is resized to it first.
#include "apps/schooltown/driver.h"

namespace st::app {

void AddScreenshotCommand(Driver& driver, Engine& engine);

}  // namespace st::app
