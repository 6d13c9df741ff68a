#pragma once
// WalkableAreaCleaner: data for preparing the persons' walkable area when the navigation mesh
// is baked (points on the areas to keep, and the height they are probed from). It does nothing
// while the game runs.
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/math.h"

namespace st::game {

class WalkableAreaCleaner : public Behaviour {
    ST_COMPONENT(WalkableAreaCleaner)
public:
    bool WantsFrameSteps() const override { return false; }

    List<Vec3> m_WalkablePoint;
    float m_Height = 1.0f;
};

}  // namespace st::game
