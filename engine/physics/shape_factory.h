#pragma once
// Builds the Bullet shape of a collider from its ShapeDesc and scale (internal to st_physics).
// The scale is baked into the shape's dimensions; the scaled centre becomes an offset of the
// collision object's transform, so no compound shape is needed.
#include <memory>
#include <optional>
#include <string>

#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include "engine/physics/physics_types.h"

namespace st::physics {

struct BuiltShape {
    std::unique_ptr<btConvexShape> shape;
    glm::vec3 centre_offset{0.0f};  // scaled centre, in the collider's local axes
};

// Null shape and a message in *error when a dimension is not finite and positive after scaling.
BuiltShape BuildShape(const ShapeDesc& desc, const glm::vec3& scale, std::string* error);

// A capsule standing on Y from end-to-end height and radius; a height below 2 * radius gives a
// sphere-like capsule. Null with *error for bad sizes.
std::unique_ptr<btConvexShape> BuildUprightCapsule(float radius, float height, std::string* error);

}  // namespace st::physics
