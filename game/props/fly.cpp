/*
 * Splits the camera's work by timing: Update handles presses and releases, which belong to a
 * single frame, while FixedUpdate turns and moves the object from held keys and axes. The two
 * share walkerMode, which picks between moving through the character body and setting the position
 * directly.
 */
#include "game/props/fly.h"

#include <algorithm>

#include "engine/core/app_control.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/scene/registry.h"

namespace st::game {

void Fly::Start() {
    controller.Reset(gameObject().GetComponent<CharacterMover>());
    GameApp().SetCursorLocked(true);
}

void Fly::Update() {
    const Input& input = GameInput();
    if (input.GetKeyUp("Q")) walkerMode = !walkerMode;
    // Escape is tested first, so it wins over a click in the same frame.
    if (input.GetKeyDown("Escape")) GameApp().SetCursorLocked(false);
    else if (input.GetMouseButtonDown(0)) GameApp().SetCursorLocked(true);
}

void Fly::FixedUpdate() {
    const Input& input = GameInput();
    Transform& t = gameObject().transform();
    // Yaw is read back from the transform, but pitch is accumulated in rotationY, where it can be
    // clamped without angles wrapping round.
    const float yaw = t.localEulerAngles().y + input.GetAxis("Mouse X") * mouseSensitivity;
    rotationY = std::clamp(rotationY + input.GetAxis("Mouse Y") * mouseSensitivity, minimumY, maximumY);
    t.SetLocalEulerAngles(Vec3(-rotationY, yaw, 0.0f));

    Vec3 direction(input.GetAxis("Horizontal"), 0.0f, input.GetAxis("Vertical"));
    if (!walkerMode) {
        if (input.GetKey("F")) direction += Vec3(0.0f, -1.0f, 0.0f);
        if (input.GetKey("R")) direction += Vec3(0.0f, 1.0f, 0.0f);
    }
    const float dt = Time::deltaTime();
    if (input.GetKey("LeftShift")) {
        totalRun += dt;
        // Each axis is limited by itself. With the defaults and a full forward axis, a totalRun of
        // 2 gives 50 and a totalRun of 5 gives 125, cut to 100.
        direction = glm::clamp(direction * totalRun * shiftAdd, Vec3(-maxShift), Vec3(maxShift));
    } else {
        // The lower bound ends the halving at 1: 8 becomes 4, 2, 1 and then stays.
        totalRun = std::clamp(totalRun * 0.5f, 1.0f, 1000.0f);
        direction *= speed;
    }
    last_direction_ = direction;
    direction *= dt;
    const float height = t.position().y;
    if (walkerMode) {
        const Vec3 world = t.rotation() * direction;
        // The vertical part of the look direction is replaced by a steady downward pull, so
        // looking up does not lift the walker.
        controller->Move(Vec3(world.x, -gravity * dt, world.z));
    } else {
        t.SetPosition(t.position() + t.rotation() * direction);
        if (input.GetButton("Jump")) {
            // Only the height from before the move is restored; the sideways motion stands.
            Vec3 p = t.position();
            p.y = height;
            t.SetPosition(p);
        }
    }
}

void Fly::resetRotation(Vec3 lookAt) { gameObject().transform().LookAt(lookAt); }

ST_REGISTER(Fly) {
    c.Field("mouseSensitivity", &Fly::mouseSensitivity);
    c.Field("speed", &Fly::speed);
    c.Field("gravity", &Fly::gravity);
    c.Field("shiftAdd", &Fly::shiftAdd);
    c.Field("maxShift", &Fly::maxShift);
    c.Field("walkerMode", &Fly::walkerMode);
    c.Field("totalRun", &Fly::totalRun);
    c.Field("rotationY", &Fly::rotationY);
    c.Field("maximumY", &Fly::maximumY);
    c.Field("minimumY", &Fly::minimumY);
    c.Field("controller", &Fly::controller);
    c.Op("resetRotation", &Fly::resetRotation);
}

}  // namespace st::game
