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
    // A scene unloaded by a callback retires this world instead of freeing it: `events` stays
    // valid, and the epoch tells the loops to stop.
    const std::vector<physics::TriggerEvent>& events = world_->TriggerEvents();
    enters_.clear();
    bool going = true;
    for (std::uint32_t i = 0; going && i < events.size(); ++i) {
        if (events[i].phase == TriggerPhase::Exit) going = DeliverChange(events[i]);
        else if (events[i].phase == TriggerPhase::Enter) enters_.push_back(i);
    }
    for (std::size_t i = 0; going && i < enters_.size(); ++i) going = DeliverChange(events[enters_[i]]);
    // The world lists a collider's events together: look each receiver up once per run.
    std::uint64_t self_key = 0;
    ColliderEntry* self = nullptr;
    for (std::size_t i = 0; going && i < events.size(); ++i) {
        const physics::TriggerEvent& e = events[i];
        if (e.phase != TriggerPhase::Stay) continue;
        if (e.collider_user != self_key) {
            self_key = e.collider_user;
            self = table_.Find(self_key);
        }
        Collider* other = self ? table_.FindCollider(e.other_user) : nullptr;
        if (other) going = Notify(*self, *other, TriggerPhase::Stay);
    }
    delivering_ = false;
    retired_world_.reset();
}

bool PhysicsSystem::DeliverChange(const physics::TriggerEvent& event) {
    ColliderEntry* self = table_.Find(event.collider_user);
    const ColliderEntry* other = table_.Find(event.other_user);
    if (!self || !other) return true;  // destroyed: its exits were told then
    if (event.phase == TriggerPhase::Enter) {
        self->partners.push_back({event.collider, event.other, event.other_user});
    } else {
        ErasePartner(self->partners, event.collider, event.other);
    }
    return Notify(*self, *other->collider, event.phase);
}

void PhysicsSystem::FlushExits(std::uint64_t key) {
    ColliderEntry* entry = table_.Find(key);
    if (!entry) return;
    Collider& leaving = *entry->collider;
    const std::vector<TriggerPartner> partners = std::move(entry->partners);
    entry->partners.clear();
    for (const TriggerPartner& p : partners) {
        ColliderEntry* other = table_.Find(p.other_key);
        if (!other) continue;
        ErasePartner(other->partners, p.other, p.self);
        if (!Notify(*other, leaving, TriggerPhase::Exit)) return;
    }
}

bool PhysicsSystem::Notify(ColliderEntry& self, Collider& other, TriggerPhase phase) {
    GameObject& object = self.collider->gameObject();
    if (!object.activeInHierarchy()) return true;
    // Objects only gain components while they live: the same count means the same behaviours.
    if (object.components().size() != self.components_seen) {
        self.behaviours.clear();
        for (const auto& c : object.components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) self.behaviours.push_back(b);
        self.components_seen = object.components().size();
    }
    const std::uint64_t epoch = epoch_;
    // Index loop, size read each time: an unloading scene clears the entry.
    for (std::size_t i = 0; i < self.behaviours.size(); ++i) {
        Behaviour* b = self.behaviours[i];
        if (!b->IsActiveAndEnabled()) continue;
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
