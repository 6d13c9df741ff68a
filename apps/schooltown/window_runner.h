#pragma once
// The window mode, the program's default: the game in an SDL window with an OpenGL 3.3
// context, drawn every frame, until the window is closed (exit 0) or --frames/--seconds run
// out. Without a display it prints why and returns 1; --headless runs without a window.
// And --screenshot: N deterministic frames in a hidden window, the last one saved as PNG.
#include <functional>

#include "apps/schooltown/options.h"
#include "engine/core/engine.h"

namespace st::app {

using StopRequested = std::function<bool()>;  // a signal asked the program to end
using FrameHook = std::function<void(float dt)>;  // sees each frame's length before it runs

int RunWindow(const Options& options, Engine& engine, const StopRequested& stop, const FrameHook& on_frame = {});
int RunScreenshot(const Options& options, Engine& engine);

}  // namespace st::app
