#pragma once
// PlayerMove: walking by two named input axes (the keyboard), running while a key is held, a
// downward push on slopes, and a jump whose upward speed follows a curve over the seconds in
// the air (jumpFallOff, keys [seconds, factor] in the scene). The fall is left to the gravity
// of the mover's simple move. Every setting comes from the scene.
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/math.h"
#include "game/player/player_physics.h"

namespace st::game {

// The mover's touch flags that end a jump in the air: the ground, or exactly a hit overhead
// with nothing at the sides or below.
bool JumpLanded(bool grounded, std::uint32_t flags);

class PlayerMove : public Behaviour {
    ST_COMPONENT(PlayerMove)
public:
    std::string horizontalInputName;
    std::string verticalInputName;
    float walkSpeed = 0;
    float runSpeed = 0;
    float runBuildUpSpeed = 0;
    std::string runKey;   // held to run (a key name, e.g. "LeftShift")
    std::string jumpKey;  // pressed to jump (e.g. "Space")
    float movementSpeed = 0;
    float slopeForce = 0;
    float slopeForceRayLength = 0;  // in half controller heights
    std::unique_ptr<CharacterMotion> charController;
    List<Vec2> jumpFallOff;
    float jumpMultiplier = 0;
    bool isJumping = false;

    void Awake() override;
    void Update() override;

private:
    bool OnSlope();
    Sequence JumpEvent();
};

}  // namespace st::game
