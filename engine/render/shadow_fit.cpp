/*
 * Builds the light's view-projection in two stages: a sphere is put around the near slice of the
 * camera's view, then an orthographic box around that sphere, seen along the light. Working from a
 * sphere makes the box's size independent of where the camera looks. A last shift in clip space
 * lines the result up with the shadow map's texels.
 */
#include "engine/render/shadow_fit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace st::render {
namespace {

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Takes a clip-space corner back to the world. A w of zero gives values that are not finite, which
// BoundViewSlice tests for.
glm::vec3 Unproject(const glm::mat4& inverse_view_projection, float x, float y, float z) {
    const glm::vec4 p = inverse_view_projection * glm::vec4{x, y, z, 1.0f};
    return glm::vec3{p} / p.w;
}

struct Sphere {
    glm::vec3 centre{0.0f};
    float radius = 1.0f;
};

// Bounds the view slice [near plane, shadow_distance] of the camera.
Sphere BoundViewSlice(const CameraView& camera, float shadow_distance) {
    const glm::mat4 camera_world = glm::inverse(camera.view);
    const glm::vec3 eye{camera_world[3]};
    const glm::vec3 forward = -glm::normalize(glm::vec3{camera_world[2]});
    const glm::mat4 inverse_view_projection = glm::inverse(camera.projection * camera.view);

    std::array<glm::vec3, 8> corners{};
    bool usable = true;
    int n = 0;
    for (float y : {-1.0f, 1.0f}) {
        for (float x : {-1.0f, 1.0f}) {
            const glm::vec3 near_point = Unproject(inverse_view_projection, x, y, -1.0f);
            const glm::vec3 far_point = Unproject(inverse_view_projection, x, y, 1.0f);
            const float near_depth = glm::dot(near_point - eye, forward);
            const float far_depth = glm::dot(far_point - eye, forward);
            const float span = far_depth - near_depth;
            // Finds where the edge from near to far corner crosses the shadow distance, measured
            // along the view direction. With depths 1 and 101 and a distance of 51, t is 0.5; a
            // far plane closer than the distance clamps t to 1.
            const float t = span > 1e-6f ? std::clamp((shadow_distance - near_depth) / span, 0.0f, 1.0f) : 1.0f;
            corners[static_cast<std::size_t>(n++)] = near_point;
            corners[static_cast<std::size_t>(n++)] = near_point + (far_point - near_point) * t;
            usable = usable && Finite(near_point) && Finite(far_point);
        }
    }
    // When a corner is not finite, as with an infinite far plane, a sphere centred halfway along
    // the shadow distance stands in.
    if (!usable) return {eye + forward * (0.5f * shadow_distance), shadow_distance};

    Sphere sphere;
    sphere.centre = glm::vec3{0.0f};
    for (const glm::vec3& c : corners) sphere.centre += c / 8.0f;
    // The radius reaches the farthest corner and is then rounded up to a quarter unit: 10.1
    // becomes 10.25.
    float radius = 0.0f;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - sphere.centre));
    // Quantised so the box keeps its size (and texel size) while the camera turns.
    sphere.radius = std::max(std::ceil(radius * 4.0f) / 4.0f, 0.25f);
    return sphere;
}

}  // namespace

glm::mat4 FitShadowMatrix(const CameraView& camera, glm::vec3 light_direction, float shadow_distance, int map_size) {
    shadow_distance = std::max(shadow_distance, 1.0f);
    map_size = std::max(map_size, 1);
    // A direction too short to normalise is replaced by light from straight above.
    glm::vec3 direction = glm::length(light_direction) > 1e-6f ? glm::normalize(light_direction) : glm::vec3{0, -1, 0};
    const Sphere bounds = BoundViewSlice(camera, shadow_distance);
    // lookAt breaks down when up is parallel to the view direction, so near-vertical light uses Z
    // instead.
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3{0, 0, 1} : glm::vec3{0, 1, 0};
    const float r = bounds.radius;
    // The eye backs off by the radius plus the caster reach, and the far plane ends at the
    // sphere's far side: with r = 20 the eye is 100 from the centre and the far plane at 120.
    const glm::vec3 eye = bounds.centre - direction * (r + kShadowCasterReach);
    const glm::mat4 view = glm::lookAt(eye, bounds.centre, up);
    glm::mat4 projection = glm::ortho(-r, r, -r, r, 0.0f, 2.0f * r + kShadowCasterReach);

    // Snap the world origin onto a texel so the grid stays fixed in the world.
    const glm::mat4 light = projection * view;
    // Clip space is 2 units wide, hence the half: a 2048 map has 1024 texels per unit. An origin
    // at texel 10.3 is moved by -0.3 / 1024.
    const float texels_per_unit = static_cast<float>(map_size) * 0.5f;
    const glm::vec2 origin = glm::vec2{light * glm::vec4{0, 0, 0, 1}} * texels_per_unit;
    const glm::vec2 offset = (glm::round(origin) - origin) / texels_per_unit;
    // An orthographic projection keeps w at 1, so adding to its translation column shifts every
    // point by the same amount.
    projection[3][0] += offset.x;
    projection[3][1] += offset.y;
    return projection * view;
}

}  // namespace st::render
