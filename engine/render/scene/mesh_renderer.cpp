/*
 * Keeps an enabled mesh in its engine's RenderWorld list and computes where that mesh stands. The
 * list holds a pointer to the component, so later changes to its fields show without listing it
 * again.
 */
#include "engine/render/scene/mesh_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/render/scene/render_world.h"
#include "engine/scene/registry.h"

namespace st {

constexpr EnumName kMeshShapeNames[] = {{0, "Box"},      {1, "Sphere"}, {2, "Capsule"},
                                        {3, "Cylinder"}, {4, "Plane"},  {5, "Quad"}};
std::span<const EnumName> StEnumNames(MeshShape) { return kMeshShapeNames; }

Mat4 MeshRenderer::MeshWorldMatrix() const {
    // A vertex is scaled first, then offset, then placed by the object. With object scale 2,
    // offset x 1 and scale 3, x 0.5 becomes 1.5, 2.5, then 5.
    return glm::scale(glm::translate(transform().WorldMatrix(), offset), scale);
}

void MeshRenderer::OnEnable() {
    if (RenderWorld* world = RenderWorld::For(*this)) world->meshes().Add(*this, slot_);
}

void MeshRenderer::OnDisable() {
    if (RenderWorld* world = RenderWorld::For(*this)) world->meshes().Remove(slot_);
}

ST_REGISTER(MeshRenderer) {
    c.Field("mesh", &MeshRenderer::mesh);
    c.Field("color", &MeshRenderer::color);
    c.Field("castShadows", &MeshRenderer::castShadows);
    c.Field("offset", &MeshRenderer::offset);
    c.Field("scale", &MeshRenderer::scale);
}

}  // namespace st
