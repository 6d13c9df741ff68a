#pragma once
// What the server keeps per collider and per character (internal to st_physics). Each Bullet
// collision object points back at its ColliderRecord through its user pointer.
#include <cstdint>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include "engine/physics/collision_groups.h"
#include "engine/physics/physics_types.h"

namespace st::physics {

struct ColliderRecord {
    // Read for every overlapping trigger pair and every pose set by hand: kept together at the
    // front (PhysicsWorld::Prefetch fetches these lines).
    ColliderId id;
    std::uint64_t user = 0;
    bool is_trigger = false;
    std::uint32_t layer_bit = 1;  // LayerBit(layer)
    std::uint32_t layer_mask = kAllLayers;
    CharacterId character;  // set when this is a character's capsule

    // Read by every pose set by hand (PhysicsWorld::Impl::PlaceLazily): a move that stays inside
    // the broadphase's tree bounds is kept here and written to Bullet only when something looks
    // at the collider (a pair it is in, a ray or sweep reaching its tree bounds, a pose read, its
    // removal): see WritePendingPose.
    bool in_world = false;
    bool lazy_placement = false;  // a plain collision object (not a rigid body) in the world
    bool round = false;           // its bounds do not depend on its rotation (a sphere)
    mutable bool pose_pending = false;
    glm::vec3 centre_offset{0.0f};  // scaled shape centre, local axes
    glm::vec3 bounds_half{0.0f};    // half size of the shape's bounds in its own axes, with Bullet's margins
    glm::vec3 tree_min{0.0f};       // its broadphase tree bounds while in the world
    glm::vec3 tree_max{0.0f};
    glm::vec3 pending_origin{0.0f};  // shape centre, world space
    glm::quat pending_rotation{1.0f, 0.0f, 0.0f, 0.0f};

    std::unique_ptr<btConvexShape> shape;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for dynamic bodies
    ShapeDesc shape_desc;
    glm::vec3 scale{1.0f};
    Role role = Role::StaticSolid;
    BodyKind kind = BodyKind::Static;
    float mass = 0.0f;
    bool enabled = true;
    bool gravity_enabled = true;
    bool rotation_frozen = false;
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

// Writes a pose kept by PlaceLazily to the Bullet object and its broadphase proxy.
void WritePendingPose(const ColliderRecord& record);
inline void WritePendingPoseOf(const btCollisionObject* object) {
    const auto* record = static_cast<const ColliderRecord*>(object->getUserPointer());
    if (record && record->pose_pending) WritePendingPose(*record);
}

inline const ColliderRecord* RecordOf(const btCollisionObject* object) {
    return static_cast<const ColliderRecord*>(object->getUserPointer());
}

// Whether two colliders' layers let them meet (each one's mask holds the other's layer).
inline bool LayersMeet(const ColliderRecord& a, const ColliderRecord& b) {
    return (a.layer_mask & b.layer_bit) != 0 && (b.layer_mask & a.layer_bit) != 0;
}

}  // namespace st::physics
