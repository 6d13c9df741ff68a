#pragma once
// The automation driver's object commands: show or hide an object, place it, and find where
// the active camera sees a world point (docs/AUTOMATION.md, "Objects and the camera"). Also
// installs the pointer's camera ray, so that a pointer sent to the driver picks colliders the
// way the window's mouse does.
#include "apps/schooltown/driver.h"
#include "engine/core/engine.h"

namespace st::app {

void AddObjectCommands(Driver& driver, Engine& engine);

}  // namespace st::app
