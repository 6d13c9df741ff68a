/*
 * Moves a character from named axes and keys each frame, with the jump running alongside as a
 * sequence over several frames. Update and JumpEvent drive the same mover and share isJumping,
 * which blocks a second jump and switches off the slope push until the sequence ends. Awake must
 * have supplied the mover before either runs.
 */
#include "game/player/player_move.h"

#include <algorithm>

#include "engine/core/fault.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/character_mover.h"
#include "engine/scene/registry.h"
#include "game/player/jump_curve.h"
#include "game/player/player_controls.h"

namespace st::game {

bool JumpLanded(bool grounded, std::uint32_t flags) { return grounded || flags == kCollidedAbove; }

// Like a required component: the mover is added with default sizes when the object has none.
void PlayerMove::Awake() { charController = CurrentPlayerPhysics().RequireMover(gameObject(), MoverShape{}); }

void PlayerMove::Update() {
    if (!charController) ThrowMissing("charController", "CharacterMover");
    const float dt = Time::deltaTime();
    const float h = ReadAxis(horizontalInputName);
    const float v = ReadAxis(verticalInputName);
    const Transform& t = transform();
    Vec3 motion = t.forward() * v + t.right() * h;
    // Two full axes give a length of 1.41, which is cut to 1 so diagonals are no faster; shorter
    // input stays proportional.
    if (glm::length(motion) > 1.0f) motion = glm::normalize(motion);
    charController->SimpleMove(motion * movementSpeed);

    // Pushes down by half the height times slopeForce per second: height 2, force 6 and dt 0.02
    // give 0.12.
    if ((h != 0.0f || v != 0.0f) && OnSlope())
        charController->Move(Vec3(0, -1, 0) * (charController->height() / 2.0f) * slopeForce * dt);

    // Closes a share of the gap each frame: from 5 towards 10 with dt 0.025 and build-up 4, the
    // share is 0.1 and the speed 5.5. The clamp stops a long frame from overshooting. The new
    // speed applies from the next frame's move.
    const float target = ReadKey(runKey) ? runSpeed : walkSpeed;
    movementSpeed += (target - movementSpeed) * std::clamp(dt * runBuildUpSpeed, 0.0f, 1.0f);

    if (ReadKeyDown(jumpKey) && !isJumping) {
        isJumping = true;
        StartSequence(JumpEvent());
    }
}

// Casts straight down from the object's position; height 2 and slopeForceRayLength 1.5 give a ray
// of 1.5. During a jump it reports no slope, or the push would work against the rise.
bool PlayerMove::OnSlope() {
    if (isJumping) return false;
    const float length = charController->height() / 2.0f * slopeForceRayLength;
    const auto hit = CurrentPlayerPhysics().Raycast(transform().position(), Vec3(0, -1, 0), length);
    // A normal within a hair of straight up is flat ground.
    if (hit && hit->normal.y < 0.9999f) {
        Log::Info("OnSlope");
        return true;
    }
    return false;
}

Sequence PlayerMove::JumpEvent() {
    charController->SetSlopeLimit(90.0f);
    float timeInAir = 0;
    // The first move comes before the landing test, since a mover still grounded at take-off would
    // end the jump at once.
    do {
        const float dt = Time::deltaTime();
        charController->Move(Vec3(0, 1, 0) * EvaluateCurve(jumpFallOff, timeInAir) * jumpMultiplier * dt);
        timeInAir += dt;
        co_await NextFrame();
    } while (!JumpLanded(charController->isGrounded(), charController->collisionFlags()));
    // Sets 45 degrees outright; an earlier limit is not restored.
    charController->SetSlopeLimit(45.0f);
    isJumping = false;
}

ST_REGISTER(PlayerMove) {
    c.Field("horizontalInputName", &PlayerMove::horizontalInputName);
    c.Field("verticalInputName", &PlayerMove::verticalInputName);
    c.Field("walkSpeed", &PlayerMove::walkSpeed);
    c.Field("runSpeed", &PlayerMove::runSpeed);
    c.Field("runBuildUpSpeed", &PlayerMove::runBuildUpSpeed);
    c.Field("runKey", &PlayerMove::runKey);
    c.Field("jumpKey", &PlayerMove::jumpKey);
    c.Field("movementSpeed", &PlayerMove::movementSpeed);
    c.Field("slopeForce", &PlayerMove::slopeForce);
    c.Field("slopeForceRayLength", &PlayerMove::slopeForceRayLength);
    c.Field("jumpFallOff", &PlayerMove::jumpFallOff);
    c.Field("jumpMultiplier", &PlayerMove::jumpMultiplier);
    c.Field("isJumping", &PlayerMove::isJumping);
}

}  // namespace st::game
