#pragma once
// The preferred size of a text from the UI layer's font metrics. A program may be linked
// without the UI layer (its widget classes are declared by the engine, their implementation
// ships with the UI library); then no size is known.
#include <optional>

#include "engine/core/math.h"
#include "engine/ui/widgets.h"

namespace st::game {

// Whether this program carries the UI layer's text metrics.
bool TextMetricsLinked();

// preferredWidth/preferredHeight of the text, or nothing without the metrics.
std::optional<Vec2> PreferredTextSize(const Text& text);

}  // namespace st::game
