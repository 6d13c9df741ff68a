#pragma once
// The automation driver's input and UI commands: press a button, touches, the mouse, keys,
// axis overrides, the screen size and hit tests (docs/AUTOMATION.md, "Input and UI").
// Injected events take effect at the next frame, exactly like device input.
#include "apps/schooltown/driver.h"
#include "engine/core/engine.h"

namespace st::app {

// Adds the commands to the driver and creates the engine's UI and input systems (so they
// take part in the next frame).
void AddInputCommands(Driver& driver, Engine& engine);

}  // namespace st::app
