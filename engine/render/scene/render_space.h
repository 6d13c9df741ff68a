#pragma once
// From engine space to the renderer's space.
//
// Engine transforms are left-handed: +X right, +Y up, +Z forward (a camera looking along +Z
// sees +X on its right). The renderer's world is right-handed (render_frame.h). Points go over
// mirrored in Z. A mirror alone would turn every mesh inside out, so model matrices also get a
// mirror in X on the model side: the unit meshes are symmetric in X, keep their shape, and
// their faces point outward again (the two mirrors cancel in the determinant). The procedural
// characters' model space (+X their left, see engine/anim/pose_part.h) needs exactly that X
// mirror to become engine-local (+X right), so poses go through the same matrix.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/math.h"

namespace st::render_space {

// A renderer model matrix for a unit mesh placed by an engine world matrix.
glm::mat4 ModelMatrix(const Mat4& engine_world);

glm::vec3 Point(const Vec3& engine_point);
glm::vec3 Direction(const Vec3& engine_direction);

// The renderer's view matrix of a camera at `position` turned by `rotation` (engine space;
// the camera looks along its local +Z with +Y up, scale ignored).
glm::mat4 ViewMatrix(const Vec3& position, const Quat& rotation);

}  // namespace st::render_space
