#pragma once
// PhysicsBody: a dynamic body for the object's collider: velocity, gravity, frozen rotation.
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

private:
    Vec3 velocity_{0, 0, 0};
};

}  // namespace st
