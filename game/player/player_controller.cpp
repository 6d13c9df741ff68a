/*
 * Turns an on-screen drag into walking. The drag callbacks just store beginPos and dragPos and
 * place the knob; FixedUpdate reads both positions later and does the turning, moving, falling and
 * animating. Start has to run first, because it fetches the mover, camera and animator and records
 * the knob's rest position and radius.
 */
#include "game/player/player_controller.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/fault.h"
#include "engine/core/time.h"
#include "engine/scene/registry.h"
#include "game/player/canvas_units.h"

namespace st::game {

// Scaling by radius / length keeps the direction: with radius 50, a drag of (60, 80) has length
// 100 and becomes (30, 40).
Vec2 KnobOffset(const Vec2& beginPos, const Vec2& dragPos, float radius) {
    const Vec2 offset = dragPos - beginPos;
    const float length = glm::length(offset);
    if (length > radius && length > 0.0f) return offset * (radius / length);
    return offset;
}

// atan2 gets x first, so the angle counts from straight up. A drag to the left gives -90, wrapped
// to 270; a camera yaw of 120 then makes 390. The positions must differ, since a zero vector
// cannot be normalised; the dead zone in FixedUpdate ensures that.
float DragHeading(const Vec2& beginPos, const Vec2& dragPos, float cameraYaw) {
    const Vec2 direction = glm::normalize(dragPos - beginPos);
    float angle = glm::degrees(std::atan2(direction.x, direction.y));
    if (angle < 0.0f) angle += 360.0f;
    return angle + cameraYaw;
}

void PlayerController::Start() {
    GameObject& body = *player;
    anim = body.GetComponent<Animator>();
    const float h = ScreenHeight();
    UiRect* own = gameObject().GetComponent<UiRect>();
    if (!own) ThrowMissing("the pad's own UiRect", "UiRect");
    // Sizes follow the screen height: at 1080 the pad is 540, the ring 270, the knob 121.5 and r
    // 135.
    own->sizeDelta = Vec2(h * 0.5f, h * 0.5f);
    background->sizeDelta = Vec2(h * 0.25f, h * 0.25f);
    pointer->sizeDelta = background->sizeDelta * 0.45f;
    playerCC = CurrentPlayerPhysics().RequireMover(body, MoverShape{0.5f, 2.0f, Vec3(0, 1, 0)});
    cameraNode = FindWithTag("MainCamera");
    centerPos = pointer->anchoredPosition;
    r = background->sizeDelta.x * 0.5f;
}

void PlayerController::DragBegan(const PointerInput& e) { beginPos = e.position; }

// The drag comes in pixels, the knob and its radius are in canvas units.
void PlayerController::Dragged(const PointerInput& e) {
    dragPos = e.position;
    const float scale = PixelsPerCanvasUnit(pointer->gameObject());
    pointer->anchoredPosition = centerPos + KnobOffset(beginPos / scale, dragPos / scale, r);
}

// Equal positions measure as no drag, so the next FixedUpdate plays "standing" and does not walk.
void PlayerController::DragEnded(const PointerInput&) {
    dragPos = Vec2(0, 0);
    beginPos = Vec2(0, 0);
    pointer->anchoredPosition = centerPos;
}

void PlayerController::FixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    const char* clip = "standing";
    if (!playerCC) ThrowMissing("playerCC", "CharacterMover");
    if (glm::distance(dragPos, beginPos) > kDeadZone) {
        const float yaw = DragHeading(beginPos, dragPos, cameraNode->transform().eulerAngles().y);
        Transform& body = player->transform();
        // Turn before moving: forward() below must already point along the new heading.
        body.SetEulerAngles(Vec3(0, yaw, 0));
        playerCC->Move(body.forward() * dt * moveSpeed);
        clip = "forward";
    }
    // clip_ is updated only along with a cross-fade, so a clip chosen while the animator is absent
    // is still started once there is one.
    if (Animator* a = anim.Get(); a && clip_ != clip) {
        a->CrossFade(clip, 0.3f);
        clip_ = clip;
    }
    if (!playerCC->isGrounded()) playerCC->Move(Vec3(0, -10.0f * dt, 0));
    // Runs after both moves, so the camera works from this step's final position.
    cameraController->CameraSet();
}

ST_REGISTER(PlayerController) {
    c.Field("player", &PlayerController::player);
    c.Field("cameraController", &PlayerController::cameraController);
    c.Field("background", &PlayerController::background);
    c.Field("pointer", &PlayerController::pointer);
    c.Field("moveSpeed", &PlayerController::moveSpeed);
    c.Field("centerPos", &PlayerController::centerPos);
    c.Field("beginPos", &PlayerController::beginPos);
    c.Field("dragPos", &PlayerController::dragPos);
    c.Field("r", &PlayerController::r);
}

}  // namespace st::game
