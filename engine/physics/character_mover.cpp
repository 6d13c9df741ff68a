/*
 * Forwards a character's move requests to the physics system of the engine its scene belongs to,
 * and registers the component's settings by name. Without an engine or physics system nothing
 * moves, and both calls clear the stored flags and velocity so that results of an earlier move do
 * not linger.
 */
#include "engine/physics/character_mover.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/registry.h"

namespace st {
namespace {

PhysicsSystem* SystemOf(const Component& c) {
    Engine* e = c.gameObject().scene().engine();
    return e ? e->FindSystem<PhysicsSystem>() : nullptr;
}

}  // namespace

std::uint32_t CharacterMover::Move(const Vec3& motion) {
    PhysicsSystem* system = SystemOf(*this);
    if (!system) {
        flags_ = kCollidedNone;
        velocity_ = Vec3(0);
        return flags_;
    }
    return system->MoveCharacter(*this, motion);
}

bool CharacterMover::SimpleMove(const Vec3& speed_per_second) {
    PhysicsSystem* system = SystemOf(*this);
    if (!system) {
        flags_ = kCollidedNone;
        velocity_ = Vec3(0);
        return false;
    }
    // The engine needs no null check here, because SystemOf finds a system only through an
    // existing engine.
    return system->SimpleMoveCharacter(*this, speed_per_second, gameObject().scene().engine()->time().delta_time);
}

// Adds the component only when none is found, so repeated calls do not stack movers.
CharacterMover& CharacterMover::Require(GameObject& object) {
    if (CharacterMover* mover = object.GetComponent<CharacterMover>()) return *mover;
    return object.AddComponent<CharacterMover>();
}

ST_REGISTER(CharacterMover) {
    c.Base("Collider");
    c.Field("height", &CharacterMover::height);
    c.Field("radius", &CharacterMover::radius);
    c.Field("slopeLimit", &CharacterMover::slopeLimit);
    c.Field("stepOffset", &CharacterMover::stepOffset);
    c.Field("skinWidth", &CharacterMover::skinWidth);
}

}  // namespace st
