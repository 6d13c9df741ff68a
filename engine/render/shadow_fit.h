#pragma once
// The directional light's view-projection for the shadow map: an orthographic box around the
// part of the camera's view closer than the shadow distance, moved in whole texels so that
// shadow edges do not crawl while the camera moves.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/render_frame.h"

namespace st::render {

// Casters up to this far behind the covered region (towards the light) still cast.
inline constexpr float kShadowCasterReach = 80.0f;

glm::mat4 FitShadowMatrix(const CameraView& camera, glm::vec3 light_direction, float shadow_distance, int map_size);

}  // namespace st::render
