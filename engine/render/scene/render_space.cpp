#include "engine/render/scene/render_space.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace st::render_space {
namespace {

// diag(1, 1, -1) and diag(-1, 1, 1) applied by negating columns or rows: no full products.
glm::mat4 MirrorZRows(glm::mat4 m) {
    for (int c = 0; c < 4; ++c) m[c][2] = -m[c][2];
    return m;
}

glm::mat4 MirrorXColumn(glm::mat4 m) {
    m[0] = -m[0];
    return m;
}

}  // namespace

glm::mat4 ModelMatrix(const Mat4& engine_world) { return MirrorXColumn(MirrorZRows(engine_world)); }

glm::vec3 Point(const Vec3& p) { return {p.x, p.y, -p.z}; }
glm::vec3 Direction(const Vec3& d) { return {d.x, d.y, -d.z}; }

glm::mat4 ViewMatrix(const Vec3& position, const Quat& rotation) {
    // Camera-local (left-handed, looking along +Z) to eye space (looking along -Z) is the same
    // Z mirror as the world's, on both sides of the inverse camera pose.
    const glm::mat4 inverse_pose = glm::mat4_cast(glm::conjugate(glm::normalize(rotation))) *
                                   glm::translate(glm::mat4(1.0f), -position);
    glm::mat4 view = MirrorZRows(inverse_pose);
    view[2] = -view[2];  // right side: the world's Z mirror, undone
    return view;
}

}  // namespace st::render_space
