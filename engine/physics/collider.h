#pragma once
// Colliders: box, sphere and capsule volumes on an object, solid or trigger. Behaviours on the
// objects of both sides receive OnTriggerEnter/Stay/Exit with the other collider.
//
// A collider joins the physics world of its engine when it becomes active and enabled and
// leaves it when disabled, deactivated or destroyed (see physics_system.h for how it moves):
//   isStatic             placed once when it joins (town geometry);
//   with a PhysicsBody   a dynamic body (unless it is a trigger or the body is kinematic);
//   otherwise            kinematic: follows its object's transform, a pose set by hand is seen
//                        by the next ray cast or step.
// The shape is in the object's axes and scaled by the object's world scale; centre included.
//
// Fields written while the collider is in a world are taken at the next physics step once the
// collider is told of them: call FieldsChanged() after writing (writes through the registry,
// from scene data and the driver's set, do that themselves). Fields written right after
// AddComponent, before any step or query, need no call: the collider joins with them. A
// CharacterMover's fields need no call either (every move and step reads them).
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace st {

enum class ColliderShape : std::int32_t { Box = 0, Sphere = 1, Capsule = 2 };

class Collider : public Component {
    ST_COMPONENT(Collider)
public:
    bool isTrigger = false;
    Vec3 center{0, 0, 0};
    // Static colliders never move (the town); others follow their object's transform.
    bool isStatic = false;
    // Collision layer (0 to 31) and the layers it meets, as bits (-1: all). Two colliders are
    // paired, for contacts and trigger events, only when each one's mask holds the other's
    // layer; ray casts ignore layers. Read when the collider joins the world.
    int layer = 0;
    int layerMask = -1;

    virtual ColliderShape shape() const = 0;
    // The shape in the object's axes, before the object's scale.
    virtual physics::ShapeDesc LocalShape() const = 0;
    GameObject& other() const { return gameObject(); }
    // Its fields were written: the physics system takes them at its next step, so a step looks
    // only at the colliders that said so.
    void FieldsChanged();
    // Join and leave the physics world. Final: the physics system relies on hearing both
    // before the component goes.
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

    // The physics system's entry for this collider while it is in a world, 0 when not.
    std::uint32_t handle = 0;

private:
    friend class PhysicsSystem;
    std::uint64_t entry_ = 0;  // checked key of that entry (slot and generation)
};

class BoxCollider : public Collider {
    ST_COMPONENT(BoxCollider)
public:
    Vec3 size{1, 1, 1};
    ColliderShape shape() const override { return ColliderShape::Box; }
    physics::ShapeDesc LocalShape() const override { return physics::ShapeDesc::MakeBox(size * 0.5f, center); }
};

class SphereCollider : public Collider {
    ST_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;
    ColliderShape shape() const override { return ColliderShape::Sphere; }
    physics::ShapeDesc LocalShape() const override { return physics::ShapeDesc::MakeSphere(radius, center); }
};

class CapsuleCollider : public Collider {
    ST_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2.0f;  // total, along Y
    ColliderShape shape() const override { return ColliderShape::Capsule; }
    physics::ShapeDesc LocalShape() const override {
        return physics::ShapeDesc::MakeCapsule(radius, height, center);
    }
};

}  // namespace st
