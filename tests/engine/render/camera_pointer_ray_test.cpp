#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/render_world.h"
#include "engine/render/system/camera_pointer_ray.h"

namespace st {
namespace {

TEST(CameraPointerRayTest, PixelsMapToRaysThroughTheActiveCamera) {
    Engine engine;
    EXPECT_FALSE(CameraPointerRay(engine.System<RenderWorld>(), {640, 295}, {1280, 590}));  // no camera
    GameObject& cam = engine.scene().CreateObject("MainCamera");
    cam.transform().SetPosition({0, 2, -10});
    cam.transform().SetEulerAngles({0, 90, 0});  // looking along +X
    auto camera = std::make_unique<Camera>();
    camera->fieldOfView = 90.0f;
    cam.AddComponent(std::move(camera));

    const RenderWorld& world = engine.System<RenderWorld>();
    const auto centre = CameraPointerRay(world, {640, 295}, {1280, 590});
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->direction.x, 1.0f, 1e-4f);
    EXPECT_NEAR(centre->direction.y, 0.0f, 1e-4f);
    // The top edge of the screen is 45 degrees up with a 90-degree vertical field of view.
    const auto top = CameraPointerRay(world, {640, 0}, {1280, 590});
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->direction.y, std::sqrt(0.5f), 1e-4f);
    // The right edge turns toward the camera's right (-Z when looking along +X).
    const auto right = CameraPointerRay(world, {1280, 295}, {1280, 590});
    ASSERT_TRUE(right);
    EXPECT_LT(right->direction.z, -0.5f);
    EXPECT_FALSE(CameraPointerRay(world, {0, 0}, {0, 0}));

    // The screen point of a world point is where the ray through that pixel passes it.
    for (const Vec3 point : {Vec3(7, 3, -12), Vec3(20, -1, -4), Vec3(1, 2, -10)}) {
        const auto pixel = CameraScreenPoint(world, point, {1280, 590});
        ASSERT_TRUE(pixel);
        const auto ray = CameraPointerRay(world, *pixel, {1280, 590});
        ASSERT_TRUE(ray);
        const Vec3 to_point = point - ray->origin;
        EXPECT_NEAR(glm::length(glm::cross(glm::normalize(to_point), ray->direction)), 0.0f, 1e-4f);
    }
    EXPECT_FALSE(CameraScreenPoint(world, {-5, 2, -10}, {1280, 590}));  // behind the camera
}

}  // namespace
}  // namespace st
