#pragma once
// DetailArea: where the game needs full detail (around the player). Systems that do the work of
// far objects at a lower rate (the crowd, behaviours, animators) ask whether a point is near.
// With no area set everything counts as near, so nothing runs at a lower rate.
#include "engine/core/math.h"

namespace st {

struct DetailArea {
    Vec3 centre{0, 0, 0};
    float radius = 0;  // not positive: no area

    bool active() const { return radius > 0; }
    // Within the radius across x and z (height does not count), or no area at all.
    bool Near(const Vec3& p) const { return Within(p, 1.0f); }
    // Within `times` the radius (or no area at all): for rates that drop further with distance.
    bool Within(const Vec3& p, float times) const {
        if (radius <= 0) return true;
        const float dx = p.x - centre.x, dz = p.z - centre.z, r = radius * times;
        return dx * dx + dz * dz <= r * r;
    }
};

}  // namespace st
