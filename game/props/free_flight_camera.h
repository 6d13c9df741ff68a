#pragma once
// CameraFreeflight: a free camera. While the secondary mouse button is held the mouse turns it
// (pitch kept within 89.5 degrees either way); "Vertical" and "Horizontal" move it along its
// own forward and right axes, faster while the left Shift key is held.
#include "engine/core/behaviour.h"

namespace st::game {

class CameraFreeflight : public Behaviour {
    ST_COMPONENT(CameraFreeflight)
public:
    static constexpr float kPitchLimit = 89.5f;

    float speedNormal = 10.0f;
    float speedFast = 50.0f;
    float mouseSensitivityX = 5.0f;
    float mouseSensitivityY = 5.0f;
    float rotY = 0.0f;

    void Start() override;
    void Update() override;
};

}  // namespace st::game
