#pragma once
// A key-map button (a keyboard key, a controller button: see engine/input/key_map.h) that
// clicks the Button on the same object. When the button goes down, of all the shown and
// interactable buttons bound to that name only the topmost one clicks (the one drawn last:
// the highest canvas sortingOrder, then the later in the hierarchy), so "Cancel" on every
// panel's Close button closes the panel in front and leaves the rest open. A button covered
// where it stands (a pointer there would hit something above it) is not pressed.
#include <string>

#include "engine/core/component.h"

namespace st {

class ButtonShortcut : public Component {
    ST_COMPONENT(ButtonShortcut)
public:
    std::string button;  // a key-map button name, e.g. "Cancel" or "Button A"
};

}  // namespace st
