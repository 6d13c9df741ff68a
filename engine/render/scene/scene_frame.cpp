/*
 * Turns the live scene into plain frame data once per call, then answers questions about the view
 * it used. GatherSceneFrame picks the camera, converts light and placements to the renderer's
 * space, and appends meshes, characters and vehicles to one instance list. The SceneView it
 * returns is what the projection helpers work from, so their answers match that frame and not a
 * camera moved since.
 */
#include "engine/render/scene/scene_frame.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/character_instances.h"
#include "engine/render/scene/character_renderer.h"
#include "engine/render/scene/directional_light.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/scene/render_settings.h"
#include "engine/render/scene/render_space.h"
#include "engine/render/scene/render_world.h"
#include "engine/render/scene/vehicle_model.h"

namespace st {
namespace {

render::Color Rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }
glm::vec3 Rgb(const Color& c, float scale = 1.0f) { return glm::vec3(c.r, c.g, c.b) * scale; }

float FiniteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

render::MeshKind KindOf(MeshShape shape) {
    switch (shape) {
        case MeshShape::Box: return render::MeshKind::Box;
        case MeshShape::Sphere: return render::MeshKind::Sphere;
        case MeshShape::Capsule: return render::MeshKind::Capsule;
        case MeshShape::Cylinder: return render::MeshKind::Cylinder;
        case MeshShape::Plane: return render::MeshKind::Plane;
        case MeshShape::Quad: return render::MeshKind::Quad;
    }
    // An unlisted shape value is drawn as a box.
    return render::MeshKind::Box;
}

void GatherLight(const RenderWorld& world, render::RenderFrame& frame) {
    // Starting from the defaults drops the last frame's light and leaves the default one in place
    // when no light is active.
    frame.light = render::DirectionalLight{};
    if (const DirectionalLight* light = world.ActiveLight()) {
        frame.light.direction = render_space::Direction(light->Direction());
        // A negative intensity counts as 0, and one that is not finite as 1.
        frame.light.color = Rgb(light->color, std::max(0.0f, FiniteOr(light->intensity, 1.0f)));
        frame.light.ambient = Rgb(light->ambient);
        frame.light.shadows = light->shadows;
        // FiniteOr has to come first, since std::clamp lets NaN through. A distance of 0.5 becomes
        // 1, and NaN becomes 60.
        frame.light.shadow_distance = std::clamp(FiniteOr(light->shadowDistance, 60.0f), 1.0f, 10000.0f);
    }
    frame.fog = render::Fog{};
    if (const RenderSettings* settings = world.ActiveSettings(); settings != nullptr && settings->fog) {
        frame.fog.color = Rgba(settings->fogColor);
        frame.fog.start = FiniteOr(settings->fogStart, 0.0f);
        // An end that is not finite becomes 0, which lies at or below any start of 0 or more and
        // so means no fog.
        frame.fog.end = FiniteOr(settings->fogEnd, 0.0f);
    }
}

SceneView ViewOf(const Camera& camera, glm::ivec2 target) {
    SceneView view;
    view.camera = &camera;
    view.target = target;
    // A target without height, such as a minimised window, gets aspect 1 instead of a division by
    // zero; 1920 x 1080 gives about 1.78.
    const float aspect = target.y > 0 ? static_cast<float>(target.x) / static_cast<float>(target.y) : 1.0f;
    view.view = camera.ViewMatrix();
    view.projection = camera.ProjectionMatrix(aspect);
    view.position = camera.transform().position();
    view.rotation = camera.transform().rotation();
    view.vertical_fov = glm::radians(camera.UsedFieldOfView());
    view.near_clip = camera.UsedNearClip();
    view.far_clip = camera.UsedFarClip();
    return view;
}

}  // namespace

SceneView GatherSceneFrame(const RenderWorld& world, glm::ivec2 target_size, double time, render::RenderFrame& frame,
                           SceneFrameCounts* counts) {
    frame.target_size = target_size;
    // The vector keeps its capacity, so a frame object used again seldom allocates. Without the
    // clear, instances would pile up from frame to frame.
    frame.meshes.clear();
    GatherLight(world, frame);
    const Camera* camera = world.ActiveCamera();
    if (camera == nullptr) {
        // Nothing renders the world: a black screen under the UI, as without any camera.
        frame.camera = render::CameraView{};
        frame.clear_color = {0.0f, 0.0f, 0.0f, 1.0f};
        if (counts != nullptr) *counts = {};
        // The view's camera stays null, which WorldToScreen checks before projecting.
        return SceneView{.target = target_size};
    }
    const SceneView view = ViewOf(*camera, target_size);
    frame.camera.view = view.view;
    frame.camera.projection = view.projection;
    frame.clear_color = Rgba(camera->clearColor);

    for (const MeshRenderer* mesh : world.meshes().items()) {
        render::MeshInstance instance;
        instance.mesh = KindOf(mesh->mesh);
        instance.model = render_space::ModelMatrix(mesh->MeshWorldMatrix());
        instance.color = Rgba(mesh->color);
        instance.cast_shadows = mesh->castShadows;
        frame.meshes.push_back(instance);
    }
    for (const CharacterRenderer* character : world.characters().items()) AppendCharacterInstances(*character, frame.meshes);
    for (const VehicleModel* vehicle : world.vehicles().items()) AppendVehicleInstances(*vehicle, time, frame.meshes);
    if (counts != nullptr) {
        *counts = {world.meshes().size(), world.characters().size(), world.vehicles().size()};
    }
    return view;
}

std::optional<glm::vec3> WorldToScreen(const SceneView& view, const Vec3& world_point) {
    if (view.camera == nullptr || view.target.x <= 0 || view.target.y <= 0) return std::nullopt;
    const glm::vec4 eye = view.view * glm::vec4(render_space::Point(world_point), 1.0f);
    // Eye space looks along -Z, so a point at z -5 is 5 units ahead.
    const float distance = -eye.z;
    // Written as a negation so that a NaN distance is rejected too. It also keeps points at or
    // behind the eye away from the division by clip.w.
    if (!(distance >= view.near_clip)) return std::nullopt;
    const glm::vec4 clip = view.projection * eye;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec2 size(view.target);
    // Y flips because NDC grows upward and pixels grow downward. On 800 x 600, NDC (0.5, 0.5)
    // lands at x 600, y 150.
    return glm::vec3((ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y, distance);
}

float WindowDepthAt(const SceneView& view, float distance) {
    if (!(distance > 0.0f)) return 0.0f;
    const glm::vec4 clip = view.projection * glm::vec4(0.0f, 0.0f, -distance, 1.0f);
    // Maps NDC depth from -1..1 to 0..1, so 0.5 becomes 0.75. The clamp holds distances short of
    // the near plane at 0 and those past the far plane at 1.
    return std::clamp(clip.z / clip.w * 0.5f + 0.5f, 0.0f, 1.0f);
}

float PixelsPerUnitAt(const SceneView& view, float distance) {
    if (!(distance > 0.0f)) return 0.0f;
    // Half the target's height over half the view's height at that distance. With 1080 pixels, a
    // 90 degree field of view and distance 10, that is 540 / (1 * 10) = 54.
    return static_cast<float>(view.target.y) * 0.5f / (std::tan(view.vertical_fov * 0.5f) * distance);
}

}  // namespace st
