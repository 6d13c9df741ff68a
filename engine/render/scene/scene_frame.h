#pragma once
// Gathering the 3-D part of a RenderFrame from the live scene: the active camera, the light,
// the fog and every visible mesh renderer, character and vehicle, all in the renderer's space.
#include <cstddef>
#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/math.h"
#include "engine/render/render_frame.h"

namespace st {

class Camera;
class RenderWorld;

// The view a frame was gathered with. Without a camera nothing 3-D is drawn.
struct SceneView {
    const Camera* camera = nullptr;
    glm::mat4 view{1.0f};        // renderer space
    glm::mat4 projection{1.0f};
    Vec3 position{0.0f};         // engine space
    Quat rotation{1, 0, 0, 0};
    float vertical_fov = 1.0f;   // radians
    float near_clip = 0.3f;
    float far_clip = 1000.0f;
    glm::ivec2 target{0, 0};     // pixels
};

struct SceneFrameCounts {
    std::size_t meshes = 0;      // mesh renderers
    std::size_t characters = 0;
    std::size_t vehicles = 0;
};

// Replaces frame.meshes, camera, clear colour, fog and light; leaves frame.ui alone.
// `time` (game seconds) turns the rotors.
SceneView GatherSceneFrame(const RenderWorld& world, glm::ivec2 target_size, double time, render::RenderFrame& frame,
                           SceneFrameCounts* counts = nullptr);

// Where an engine-space point lands: drawable pixels from the top left in x and y, and its
// distance in front of the camera in z. nullopt without a camera or in front of the near plane.
std::optional<glm::vec3> WorldToScreen(const SceneView& view, const Vec3& world_point);

// Screen pixels per world unit of something facing the camera at that distance in front of it.
float PixelsPerUnitAt(const SceneView& view, float distance);

// The depth buffer's value (0 near plane .. 1 far plane) at that distance in front of the camera.
float WindowDepthAt(const SceneView& view, float distance);

}  // namespace st
