#pragma once
// NavDetailArea: keeps the crowd's full detail around its object (the player). Agents within
// `radius` avoid each other as a crowd; the rest follow their paths on their own, several
// times cheaper. Disabled or gone, every agent walks in full detail again.
#include "engine/core/behaviour.h"

namespace st {

class NavDetailArea : public Behaviour {
    ST_COMPONENT(NavDetailArea)
public:
    float radius = 40.0f;  // units around the object, across x and z

    // Before the navigation system moves the agents in this frame.
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace st
