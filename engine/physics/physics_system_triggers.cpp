// PhysicsSystem: delivery of trigger events to behaviours, and the exits of destroyed colliders.
#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"

namespace st {
namespace {

using physics::TriggerPhase;

void ErasePartner(std::vector<TriggerPartner>& partners, physics::ColliderId self, physics::ColliderId other) {
    auto it = std::find_if(partners.begin(), partners.end(),
                           [&](const TriggerPartner& p) { return p.self == self && p.other == other; });
    if (it == partners.end()) return;
    *it = partners.back();
    partners.pop_back();
}

}  // namespace

void PhysicsSystem::DeliverTriggerEvents() {
    delivering_ = true;
    const std::uint64_t epoch = epoch_;
    for (TriggerPhase phase : {TriggerPhase::Exit, TriggerPhase::Enter, TriggerPhase::Stay}) {
        DeliverPhase(phase);
        if (epoch != epoch_) break;
    }
    delivering_ = false;
    retired_world_.reset();
}

void PhysicsSystem::DeliverPhase(TriggerPhase phase) {
    const std::uint64_t epoch = epoch_;
    // A scene unloaded by a callback retires this world instead of freeing it: `events` stays.
    const std::vector<physics::TriggerEvent>& events = world_->TriggerEvents();
    for (const physics::TriggerEvent& event : events) {
        if (event.phase != phase) continue;
        ColliderEntry* self = table_.Find(event.collider_user);
        if (!self || !table_.Find(event.other_user)) continue;  // destroyed: told when it was
        if (phase == TriggerPhase::Enter) {
            self->partners.push_back({event.collider, event.other, event.other_user});
        } else if (phase == TriggerPhase::Exit) {
            ErasePartner(self->partners, event.collider, event.other);
        }
        Notify(event.collider_user, event.other_user, phase);
        if (epoch != epoch_) return;
    }
}

void PhysicsSystem::FlushExits(std::uint64_t key) {
    ColliderEntry* entry = table_.Find(key);
    if (!entry) return;
    const std::vector<TriggerPartner> partners = std::move(entry->partners);
    entry->partners.clear();
    const std::uint64_t epoch = epoch_;
    for (const TriggerPartner& p : partners) {
        ColliderEntry* other = table_.Find(p.other_key);
        if (!other) continue;
        ErasePartner(other->partners, p.other, p.self);
        Notify(p.other_key, key, TriggerPhase::Exit);
        if (epoch != epoch_) return;
    }
}

bool PhysicsSystem::Notify(std::uint64_t self_key, std::uint64_t other_key, TriggerPhase phase) {
    const ColliderEntry* self = table_.Find(self_key);
    const ColliderEntry* other_entry = table_.Find(other_key);
    if (!self || !other_entry) return false;
    GameObject& object = self->collider->gameObject();
    Collider& other = *other_entry->collider;
    if (!object.activeInHierarchy()) return true;
    const std::uint64_t epoch = epoch_;
    // Index loop: a callback may add components.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object.components()[i].get());
        if (!b || !b->IsActiveAndEnabled()) continue;
        switch (phase) {
            case TriggerPhase::Enter:
                engine_.Guard(*b, "OnTriggerEnter", [&] { b->OnTriggerEnter(other); });
                break;
            case TriggerPhase::Stay:
                engine_.Guard(*b, "OnTriggerStay", [&] { b->OnTriggerStay(other); });
                break;
            case TriggerPhase::Exit:
                engine_.Guard(*b, "OnTriggerExit", [&] { b->OnTriggerExit(other); });
                break;
        }
        if (epoch != epoch_) return false;  // the scene went away
    }
    return true;
}

}  // namespace st
