#pragma once
// The key map of the program's settings (assets/config/settings.json, "input"): its axes and
// buttons replace the default map's rows of the same name and add new ones; the rows it does
// not name ("Mouse X", "Fire1", ...) stay as in the default map.
#include <optional>
#include <string>

#include "engine/input/key_map.h"
#include "engine/platform/input_map.h"

namespace st {

// nullopt and an error naming the setting and the word on an unknown key or a row without
// keys; nothing of a bad map is used.
std::optional<KeyMap> KeyMapFromSettings(const platform::InputMap& settings, std::string* error);

}  // namespace st
