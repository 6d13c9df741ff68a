#pragma once
// Colliders: box, sphere and capsule volumes on an object, solid or trigger. Behaviours on the
// objects of both sides receive OnTriggerEnter/Stay/Exit with the other collider.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace st {

enum class ColliderShape : std::int32_t { Box = 0, Sphere = 1, Capsule = 2 };

class Collider : public Component {
    ST_COMPONENT(Collider)
public:
    bool isTrigger = false;
    Vec3 center{0, 0, 0};
    // Static colliders never move (the town); others follow their object's transform.
    bool isStatic = false;

    virtual ColliderShape shape() const = 0;
    GameObject& other() const { return gameObject(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    std::uint32_t handle = 0;  // the physics world's id, 0 when not in a world
};

class BoxCollider : public Collider {
    ST_COMPONENT(BoxCollider)
public:
    Vec3 size{1, 1, 1};
    ColliderShape shape() const override { return ColliderShape::Box; }
};

class SphereCollider : public Collider {
    ST_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;
    ColliderShape shape() const override { return ColliderShape::Sphere; }
};

class CapsuleCollider : public Collider {
    ST_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2.0f;  // total, along Y
    ColliderShape shape() const override { return ColliderShape::Capsule; }
};

}  // namespace st
