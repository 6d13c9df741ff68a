#pragma once
// What the server keeps per collider and per character (internal to st_physics). Each Bullet
// collision object points back at its ColliderRecord through its user pointer.
#include <cstdint>
#include <memory>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include "engine/physics/collision_groups.h"
#include "engine/physics/physics_types.h"

namespace st::physics {

struct ColliderRecord {
    // Read for every overlapping trigger pair: kept together at the front.
    ColliderId id;
    std::uint64_t user = 0;
    bool is_trigger = false;
    std::uint32_t layer_bit = 1;  // LayerBit(layer)
    std::uint32_t layer_mask = kAllLayers;

    std::unique_ptr<btConvexShape> shape;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for dynamic bodies
    ShapeDesc shape_desc;
    glm::vec3 scale{1.0f};
    glm::vec3 centre_offset{0.0f};  // scaled shape centre, local axes
    Role role = Role::StaticSolid;
    BodyKind kind = BodyKind::Static;
    float mass = 0.0f;
    bool enabled = true;
    bool in_world = false;
    bool gravity_enabled = true;
    bool rotation_frozen = false;
    CharacterId character;  // set when this is a character's capsule
};

struct CharacterRecord {
    ColliderId collider;
    float radius = 0.5f;
    float height = 2.0f;
    glm::vec3 centre{0.0f};
    float step_offset = 0.3f;
    float slope_limit_deg = 45.0f;
    float skin_width = 0.08f;
    glm::vec3 position{0.0f};
    std::unique_ptr<btConvexShape> sweep_shape;  // the capsule grown by the skin width
    CollisionFlags last_flags = CollisionFlags::None;
    float fall_speed = 0.0f;  // SimpleMove's own vertical speed, negative when falling
};

inline const ColliderRecord* RecordOf(const btCollisionObject* object) {
    return static_cast<const ColliderRecord*>(object->getUserPointer());
}

// Whether two colliders' layers let them meet (each one's mask holds the other's layer).
inline bool LayersMeet(const ColliderRecord& a, const ColliderRecord& b) {
    return (a.layer_mask & b.layer_bit) != 0 && (b.layer_mask & a.layer_bit) != 0;
}

}  // namespace st::physics
