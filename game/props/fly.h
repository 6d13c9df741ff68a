#pragma once
// Fly: a camera that flies, or in walker mode walks on its character body (Q toggles). Mouse
// look on every physics step (pitch within minimumY..maximumY); F and R sink and rise while
// flying; holding the left Shift key accelerates up to maxShift units per second on each axis,
// and releasing it halves the run factor every step back down to 1. Holding "Jump" flies level.
//
// It locks the mouse cursor at start. So that a desktop player is never stuck with it, Escape
// frees the cursor, a primary click in the window locks it again, and the window frees it
// whenever it loses the focus (engine/core/app_control.h).
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/character_mover.h"

namespace st::game {

class Fly : public Behaviour {
    ST_COMPONENT(Fly)
public:
    float mouseSensitivity = 5.0f;
    float speed = 10.0f;
    float gravity = 20.0f;
    float shiftAdd = 25.0f;
    float maxShift = 100.0f;
    bool walkerMode = false;
    float totalRun = 1.0f;
    float rotationY = 0.0f;
    float maximumY = 90.0f;
    float minimumY = -90.0f;
    Ref<CharacterMover> controller;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void resetRotation(Vec3 lookAt);

    // The last physics step's motion in the object's own frame, per second (for tests and tools).
    Vec3 lastDirection() const { return last_direction_; }

private:
    Vec3 last_direction_{0.0f};
};

}  // namespace st::game
