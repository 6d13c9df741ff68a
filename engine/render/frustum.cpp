#include "engine/render/frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace st::render {

Frustum Frustum::FromMatrix(const glm::mat4& view_projection) {
    // Rows of the matrix combine into the clip planes -w <= x, y, z <= w.
    const glm::mat4 m = glm::transpose(view_projection);
    Frustum f;
    f.planes_ = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (glm::vec4& p : f.planes_) {
        const float length = glm::length(glm::vec3{p});
        if (length > 0.0f) p /= length;
    }
    return f;
}

bool Frustum::Intersects(glm::vec3 centre, float radius) const {
    for (const glm::vec4& p : planes_) {
        if (glm::dot(glm::vec3{p}, centre) + p.w < -radius) return false;
    }
    return true;
}

}  // namespace st::render
