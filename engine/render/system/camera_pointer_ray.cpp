/*
 * Converts between screen pixels and world space through the active camera, in both directions,
 * and gives the physics system the mouse's ray. Both conversions use one projection: coordinates
 * from -1 to 1, the tangent of half the vertical field of view, and width over height for x. They
 * are inverses only while they agree, so a change to one belongs in the other too. The installed
 * source reads the camera and the mouse when it is called and stores neither.
 */
#include "engine/render/system/camera_pointer_ray.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/render_world.h"
#include "engine/ui/ui_system.h"

namespace st {

std::optional<PointerRay> CameraPointerRay(const RenderWorld& world, Vec2 pixel, Vec2 screen) {
    const Camera* camera = world.ActiveCamera();
    if (!camera || screen.x <= 0 || screen.y <= 0) return std::nullopt;
    // Engine space: the camera looks along its local +Z with +X right and +Y up.
    const float ndc_x = 2.0f * pixel.x / screen.x - 1.0f;
    // Pixel rows grow downward and engine y upward, hence the flip: on a 1280 x 590 screen, pixel
    // (640, 0) becomes (0, 1), the middle of the top edge.
    const float ndc_y = 1.0f - 2.0f * pixel.y / screen.y;
    const float tan_half = std::tan(glm::radians(camera->UsedFieldOfView()) * 0.5f);
    const Vec3 local(ndc_x * tan_half * (screen.x / screen.y), ndc_y * tan_half, 1.0f);
    const Transform& t = camera->gameObject().transform();
    PointerRay ray;
    ray.direction = glm::normalize(t.rotation() * local);
    ray.origin = t.position() + ray.direction * camera->UsedNearClip();
    ray.max_distance = camera->UsedFarClip();
    return ray;
}

std::optional<Vec2> CameraScreenPoint(const RenderWorld& world, const Vec3& point, Vec2 screen) {
    const Camera* camera = world.ActiveCamera();
    if (!camera || screen.x <= 0 || screen.y <= 0) return std::nullopt;
    const Transform& t = camera->gameObject().transform();
    const Vec3 local = glm::inverse(t.rotation()) * (point - t.position());
    // Written as a negated comparison so that a NaN depth is refused too; the small bound also
    // keeps the divisions below away from zero.
    if (!(local.z > 1e-6f)) return std::nullopt;
    const float tan_half = std::tan(glm::radians(camera->UsedFieldOfView()) * 0.5f);
    const float ndc_x = local.x / (local.z * tan_half * (screen.x / screen.y));
    const float ndc_y = local.y / (local.z * tan_half);
    return Vec2((ndc_x + 1.0f) * 0.5f * screen.x, (1.0f - ndc_y) * 0.5f * screen.y);
}

void InstallCameraPointerRay(Engine& engine) {
    // The engine is captured by reference and must outlive the installed source.
    engine.System<PhysicsSystem>().SetPointerRaySource([&engine]() -> std::optional<PointerRay> {
        const RenderWorld* world = engine.FindSystem<RenderWorld>();
        if (!world) return std::nullopt;
        return CameraPointerRay(*world, engine.System<InputSystem>().input().mouse_position(), ScreenSize());
    });
}

}  // namespace st
