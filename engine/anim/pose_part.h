#pragma once
// One primitive of a procedural character, ready to be drawn as an instance.
//
// Model space: +Y up, +Z the way the character faces, +X its left side (right-handed), the
// ground at y = 0 under the model's origin, units of the world (a humanoid is 1.7 tall).
// The primitives are unit meshes centred at the origin that fit the cube [-0.5, 0.5]^3, with
// their long axis along Y: box 1 x 1 x 1, sphere of diameter 1, cylinder and capsule of
// diameter 1 and height 1 (a renderer may draw a capsule as a rounded cylinder or an
// ellipsoid). local_to_model places, turns and scales that unit mesh.
#include <cstdint>

#include <glm/mat4x4.hpp>

namespace st {

enum class PrimitiveKind : std::uint8_t { Box, Sphere, Capsule, Cylinder };

// Which of the character model's colours the part takes.
enum class ColorSlot : std::uint8_t { Skin, Hair, Top, Bottom, Shoes, Accent };

struct PosePart {
    glm::mat4 local_to_model{1.0f};
    PrimitiveKind kind = PrimitiveKind::Box;
    ColorSlot slot = ColorSlot::Skin;
    std::uint8_t part = 0;  // HumanoidPart or QuadrupedPart, for renderers that single parts out
};

}  // namespace st
