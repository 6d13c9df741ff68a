#pragma once
// The program's modes: headless runner, automation driver, scene check; the window joins later.
#include "apps/schooltown/options.h"

namespace st::app {

int RunApp(const Options& options);

}  // namespace st::app
