/*
 * Turns and moves a free camera once per frame. The turn comes first, so the movement already
 * follows the new forward and right axes.
 */
#include "game/props/free_flight_camera.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/registry.h"

namespace st::game {

void CameraFreeflight::Start() {
    // The body is optional; where there is one, its rotation is frozen so that physics does not
    // turn the camera against the mouse.
    if (auto* body = gameObject().GetComponent<PhysicsBody>()) body->freezeRotation = true;
}

void CameraFreeflight::Update() {
    const Input& input = GameInput();
    Transform& t = gameObject().transform();
    if (input.GetMouseButton(1)) {
        const float yaw = t.localEulerAngles().y + input.GetAxis("Mouse X") * mouseSensitivityX;
        // Pitch is kept in rotY rather than read back from the transform, so the clamp works on a
        // value that does not wrap.
        rotY = std::clamp(rotY + input.GetAxis("Mouse Y") * mouseSensitivityY, -kPitchLimit, kPitchLimit);
        t.SetLocalEulerAngles(Vec3(-rotY, yaw, 0.0f));
    }
    const float speed = input.GetKey("LeftShift") ? speedFast : speedNormal;
    const float dt = Time::deltaTime();
    if (const float v = input.GetAxis("Vertical"); v != 0.0f) t.SetPosition(t.position() + t.forward() * (v * speed * dt));
    // The two moves add up: both axes at 1 and a speed of 10 give about 14.1 units per second
    // diagonally.
    if (const float h = input.GetAxis("Horizontal"); h != 0.0f) t.SetPosition(t.position() + t.right() * (h * speed * dt));
}

ST_REGISTER(CameraFreeflight) {
    c.Field("speedNormal", &CameraFreeflight::speedNormal);
    c.Field("speedFast", &CameraFreeflight::speedFast);
    c.Field("mouseSensitivityX", &CameraFreeflight::mouseSensitivityX);
    c.Field("mouseSensitivityY", &CameraFreeflight::mouseSensitivityY);
    c.Field("rotY", &CameraFreeflight::rotY);
}

}  // namespace st::game
