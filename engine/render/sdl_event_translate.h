#pragma once
// SDL_Event -> WindowEvent. Separate from Window so the conversion is checked without a display.
#include <vector>

#include <SDL.h>
#include <glm/vec2.hpp>

#include "engine/render/window_event.h"

namespace st::render {

struct EventSpace {
    glm::vec2 pixels_per_unit{1.0f};  // drawable pixels per window unit (mouse coordinates)
    glm::ivec2 drawable{0, 0};        // touch coordinates arrive normalised to this
};

// Appends zero or one events. Mouse events that SDL synthesises from touches are dropped: the
// fingers arrive on their own, and a touch must not also move pointer 0.
void TranslateSdlEvent(const SDL_Event& event, const EventSpace& space, std::vector<WindowEvent>& out);

}  // namespace st::render
