#pragma once
// Pointer events come in screen pixels; a UiRect's anchoredPosition is in the units of its
// canvas, which the canvas scaler stretches to the screen. The controls that put a marker or a
// knob where a finger is convert through this scale.
#include "engine/core/game_object.h"

namespace st::game {

// Screen pixels per canvas unit for the objects below `object`: the scale factor of the root
// canvas above it (a nested canvas is laid out in its root's units); 1 with no canvas or no
// live UI.
float PixelsPerCanvasUnit(const GameObject& object);

}  // namespace st::game
