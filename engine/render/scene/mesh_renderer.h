#pragma once
// MeshRenderer: draws one procedural mesh at its object, in one colour.
//
// Mesh sizes (before the object's scale and `scale`): Box 1 x 1 x 1; Sphere of diameter 1;
// Capsule and Cylinder 2 tall along Y with radius 0.5; Plane 1 x 1 in XZ seen from +Y; Quad
// 1 x 1 in XY seen from +Z. All are centred on the object's origin plus `offset`.
#include <cstdint>
#include <span>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/scene/render_list.h"
#include "engine/scene/enum_names.h"

namespace st {

enum class MeshShape : std::int32_t { Box = 0, Sphere = 1, Capsule = 2, Cylinder = 3, Plane = 4, Quad = 5 };
std::span<const EnumName> StEnumNames(MeshShape);

class MeshRenderer : public Component {
    ST_COMPONENT(MeshRenderer)
public:
    MeshShape mesh = MeshShape::Box;
    Color color{1, 1, 1, 1};  // alpha below 1 draws blended
    bool castShadows = true;
    Vec3 offset{0, 0, 0};     // object-local, before `scale`
    Vec3 scale{1, 1, 1};      // on top of the object's scale

    // The mesh's placement in the engine world: object world * offset * scale.
    Mat4 MeshWorldMatrix() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderSlot slot_;
};

}  // namespace st
