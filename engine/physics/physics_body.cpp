/*
 * Velocity has two homes: the physics world holds the live value while the body drives a collider,
 * and velocity_ holds it otherwise, so reads try the world first.
 */
#include "engine/physics/physics_body.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/registry.h"

namespace st {
namespace {

PhysicsSystem* SystemOf(const Component& c) {
    Engine* e = c.gameObject().scene().engine();
    return e ? e->FindSystem<PhysicsSystem>() : nullptr;
}

}  // namespace

Vec3 PhysicsBody::velocity() const {
    if (const PhysicsSystem* system = SystemOf(*this))
        if (std::optional<Vec3> v = system->BodyVelocity(*this)) return *v;
    return velocity_;
}

void PhysicsBody::SetVelocity(const Vec3& v) {
    // One bad component rejects the whole vector, including sums from AddVelocityChange.
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
        Log::Error(gameObject().Path() + " PhysicsBody: velocity not finite; kept the current one");
        return;
    }
    // Stored even if the world takes it too: AddToWorld starts a joining body from this value.
    velocity_ = v;
    if (PhysicsSystem* system = SystemOf(*this)) system->SetBodyVelocity(*this, v);
}

void PhysicsBody::OnEnable() {
    // System creates a missing PhysicsSystem, whereas FindSystem in OnDisable returns null.
    if (Engine* e = gameObject().scene().engine()) e->System<PhysicsSystem>().BodyChanged(*this, true);
}

void PhysicsBody::OnDisable() {
    if (PhysicsSystem* system = SystemOf(*this)) system->BodyChanged(*this, false);
}

ST_REGISTER(PhysicsBody) {
    c.Field("mass", &PhysicsBody::mass);
    c.Field("useGravity", &PhysicsBody::useGravity);
    c.Field("freezeRotation", &PhysicsBody::freezeRotation);
    c.Field("isKinematic", &PhysicsBody::isKinematic);
}

}  // namespace st
