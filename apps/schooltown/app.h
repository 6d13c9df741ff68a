#pragma once
// The program's modes: the game window (the default), headless runner, automation driver,
// screenshots, scene check.
#include "apps/schooltown/options.h"

namespace st::app {

int RunApp(const Options& options);

}  // namespace st::app
