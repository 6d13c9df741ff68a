#pragma once
// CharacterMover: a capsule that moves by collide-and-slide against solid colliders, with a
// step offset and a slope limit (the usual third-person character controller).
//
// The capsule stands upright at the object's position + center and never turns; moving it moves
// the object's transform. Its sizes may change at any time and apply at the next move (or
// physics step). For triggers and ray casts it is a solid capsule (isTrigger and isStatic are
// not used). A mover that is not in a world (disabled, inactive object) does not move and
// reports no flags.
#include <cstdint>

#include "engine/physics/collider.h"

namespace st {

// Flags of the last move: what the capsule touched.
enum CollisionFlags : std::uint32_t {
    kCollidedNone = 0,
    kCollidedSides = 1,
    kCollidedAbove = 2,
    kCollidedBelow = 4,
};

class CharacterMover : public Collider {
    ST_COMPONENT(CharacterMover)
public:
    float height = 2.0f;
    float radius = 0.5f;
    float slopeLimit = 45.0f;   // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;

    ColliderShape shape() const override { return ColliderShape::Capsule; }
    physics::ShapeDesc LocalShape() const override {
        return physics::ShapeDesc::MakeCapsule(radius, height, center);
    }

    // Moves by a displacement; returns the flags of this move.
    std::uint32_t Move(const Vec3& motion);
    // Moves at a speed per second for this frame (Time::deltaTime, the step inside a physics
    // step), applying gravity itself; speed.y is ignored. True when grounded.
    bool SimpleMove(const Vec3& speed_per_second);
    bool isGrounded() const { return (flags_ & kCollidedBelow) != 0; }
    std::uint32_t collisionFlags() const { return flags_; }
    // Velocity of the last move: distance moved over the frame's time.
    const Vec3& velocity() const { return velocity_; }

    // Adds a mover to the object when it has none, with default sizes.
    static CharacterMover& Require(GameObject& object);

private:
    friend class PhysicsSystem;
    std::uint32_t flags_ = kCollidedNone;
    Vec3 velocity_{0, 0, 0};
};

}  // namespace st
