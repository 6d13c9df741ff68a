#pragma once
// A curve of one value over time, stored in scene data as keys [time, value]. Between keys the
// value is interpolated linearly; before the first key it is the first value, after the last
// the last. A curve without keys is 0 everywhere. Keys need not be sorted.
#include "engine/core/list.h"
#include "engine/core/math.h"

namespace st::game {

float EvaluateCurve(const List<Vec2>& keys, float time);

}  // namespace st::game
