/*
 * Passes a collider's life events on to the physics system of its engine and registers the fields
 * that scene data can set. Each hook reaches the system through the object's scene and does
 * nothing when the scene has no engine. Changed fields are passed on only while the collider holds
 * an entry key.
 */
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/registry.h"

namespace st {

void Collider::OnEnable() {
    if (Engine* e = gameObject().scene().engine()) e->System<PhysicsSystem>().Join(*this);
}

void Collider::OnDisable() {
    if (Engine* e = gameObject().scene().engine())
        if (PhysicsSystem* s = e->FindSystem<PhysicsSystem>()) s->Leave(*this);
}

void Collider::FieldsChanged() {
    if (entry_ == 0) return;  // not in a world: it joins with its fields as they are then
    if (Engine* e = gameObject().scene().engine())
        if (PhysicsSystem* s = e->FindSystem<PhysicsSystem>()) s->FieldsChanged(*this);
}

// Leaving can keep the entry until its exits are reported, so destruction makes its own call,
// which also covers a collider that was already disabled.
void Collider::OnDestroy() {
    if (Engine* e = gameObject().scene().engine())
        if (PhysicsSystem* s = e->FindSystem<PhysicsSystem>()) s->Forget(*this);
}

// Collider is abstract: scene files name the concrete classes, which share its fields.
ST_REGISTER(Collider) {
    c.Field("isTrigger", &Collider::isTrigger);
    c.Field("center", &Collider::center);
    c.Field("isStatic", &Collider::isStatic);
    c.Field("layer", &Collider::layer);
    c.Field("layerMask", &Collider::layerMask);
}

ST_REGISTER(BoxCollider) {
    c.Base("Collider");
    c.Field("size", &BoxCollider::size);
}

ST_REGISTER(SphereCollider) {
    c.Base("Collider");
    c.Field("radius", &SphereCollider::radius);
}

ST_REGISTER(CapsuleCollider) {
    c.Base("Collider");
    c.Field("radius", &CapsuleCollider::radius);
    c.Field("height", &CapsuleCollider::height);
}

}  // namespace st
