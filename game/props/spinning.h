#pragma once
// Spinning: turns its object about its own up axis at `speed` degrees per second of game time.
#include "engine/core/behaviour.h"

namespace st::game {

class Spinning : public Behaviour {
    ST_COMPONENT(Spinning)
public:
    float speed = 10.0f;
    void Update() override;
};

}  // namespace st::game
