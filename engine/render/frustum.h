#pragma once
// The six planes of a view-projection's clip volume, for culling bounding spheres.
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace st::render {

class Frustum {
public:
    // Planes of everything that `view_projection` maps into the clip cube (GL conventions).
    static Frustum FromMatrix(const glm::mat4& view_projection);

    // False only when the sphere lies wholly outside one plane; may keep some that miss a corner.
    bool Intersects(glm::vec3 centre, float radius) const;

private:
    std::array<glm::vec4, 6> planes_{};  // xyz normal pointing inwards (unit length), w offset
};

}  // namespace st::render
