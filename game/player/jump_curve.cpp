#include "game/player/jump_curve.h"

#include <cmath>

namespace st::game {

float EvaluateCurve(const List<Vec2>& keys, float time) {
    if (keys.Count() == 0 || !std::isfinite(time)) return 0.0f;
    // The keys that bracket `time`: the latest at or before it and the earliest after it.
    const Vec2* before = nullptr;
    const Vec2* after = nullptr;
    const Vec2* first = &keys[0];
    const Vec2* last = &keys[0];
    for (const Vec2& k : keys) {
        if (k.x < first->x) first = &k;
        if (k.x > last->x) last = &k;
        if (k.x <= time && (!before || k.x > before->x)) before = &k;
        if (k.x > time && (!after || k.x < after->x)) after = &k;
    }
    if (!before) return first->y;
    if (!after) return last->y;
    const float t = (time - before->x) / (after->x - before->x);
    return before->y + (after->y - before->y) * t;
}

}  // namespace st::game
