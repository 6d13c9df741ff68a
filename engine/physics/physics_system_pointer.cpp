// PhysicsSystem: the collider under the pointer and its pointer callbacks.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"

namespace st {
namespace {

// Turns a ray cast into enter, over and exit calls by comparing the key it hits with the one kept
// in pointer_key_, where 0 stands for nothing. On a change the old collider's exit runs before the
// new one's enter, and over comes last. A callback may unload the scene, so both the picking and
// the notifying code check for that before they go on.
enum PointerCall { kPointerEnter, kPointerOver, kPointerExit };

}  // namespace

void PhysicsSystem::OnInput() { UpdatePointer(); }

void PhysicsSystem::UpdatePointer() {
    std::uint64_t hit_key = 0;
    if (pointer_source_) {
        if (const std::optional<PointerRay> ray = pointer_source_()) {
            SyncTransforms();
            const auto hit = world_->RayCast(ray->origin, ray->direction, ray->max_distance, pointerHitsTriggers);
            if (hit && table_.Find(hit->user)) hit_key = hit->user;
        }
    }
    const std::uint64_t previous = pointer_key_;
    if (previous != hit_key) {
        // Stored before the callbacks run: PointerCollider already names the new collider during
        // the exit, and the comparisons below notice when a callback changes the key.
        pointer_key_ = hit_key;
        if (previous != 0) NotifyPointer(previous, kPointerExit);
        // A callback may have unloaded the scene, which forgets the pointer's collider.
        if (hit_key == 0 || pointer_key_ != hit_key) return;
        NotifyPointer(hit_key, kPointerEnter);
    }
    if (hit_key != 0 && pointer_key_ == hit_key) NotifyPointer(hit_key, kPointerOver);
}

void PhysicsSystem::NotifyPointer(std::uint64_t key, int which) {
    const ColliderEntry* entry = table_.Find(key);
    if (!entry) return;
    GameObject& object = entry->collider->gameObject();
    if (!object.activeInHierarchy()) return;
    const std::uint64_t epoch = epoch_;
    // Indexed, with the size read each time, since a callback may add components and so move the
    // array.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object.components()[i].get());
        if (!b || !b->IsActiveAndEnabled()) continue;
        switch (which) {
            case kPointerEnter: engine_.Guard(*b, "OnPointerEnter", [b] { b->OnPointerEnter(); }); break;
            case kPointerOver: engine_.Guard(*b, "OnPointerOver", [b] { b->OnPointerOver(); }); break;
            default: engine_.Guard(*b, "OnPointerExit", [b] { b->OnPointerExit(); }); break;
        }
        if (epoch != epoch_) return;
    }
}

}  // namespace st
