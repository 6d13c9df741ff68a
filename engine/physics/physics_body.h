#pragma once
// PhysicsBody: a dynamic body for the object's collider: velocity, gravity, frozen rotation.
//
// The body drives the first solid, non-static collider of its object (not a CharacterMover);
// the step moves it and writes its pose back to the transform. Field changes apply at the next
// physics step; isKinematic makes the collider follow the transform instead. Without such a
// collider in a world the velocity is only kept, and given to the body when it starts.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace st {

class PhysicsBody : public Component {
    ST_COMPONENT(PhysicsBody)
public:
    float mass = 1.0f;
    bool useGravity = true;
    bool freezeRotation = false;
    bool isKinematic = false;

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    // An instant change of velocity (mass ignored).
    void AddVelocityChange(const Vec3& dv) { SetVelocity(velocity() + dv); }

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsSystem;
    Vec3 velocity_{0, 0, 0};
    std::uint64_t entry_ = 0;  // the collider entry this body drives, 0 when none
    // Values last given to the world, to notice changes of the public fields.
    float applied_mass_ = 0;
    bool applied_gravity_ = true;
    bool applied_freeze_ = false;
    bool applied_kinematic_ = false;
};

}  // namespace st
