#pragma once
// The settings the program runs with: loaded once at start by the program (or left at their
// defaults in tests) and read by the engine systems that need them.
#include "engine/platform/settings.h"

namespace st::platform {

const Settings& CurrentSettings();
void SetCurrentSettings(Settings settings);

// Where the save store lives: the --data-dir value, empty for the usual resolution.
const std::string& DataDirFlag();
void SetDataDirFlag(std::string flag);

}  // namespace st::platform
