#pragma once
#include "apps/schooltown/driver.h"

namespace st::app {

// ad_outcome, ad_screen, ad_press: fix what the local ad providers do and see what they show.
void AddAdCommands(Driver& driver, Engine& engine);

}  // namespace st::app
