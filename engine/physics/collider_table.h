#pragma once
// ColliderTable: the physics system's entries for the collider components in its world. The
// world knows entries only by a checked key (its user value): slot and generation, so an event
// or hit that names a freed entry finds nothing instead of a dangling component.
//
// An entry outlives its collider's stay in the world by one step: a collider that left keeps its
// entry until the step that reports its exits, so those exits still name it.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/anchor.h"
#include "engine/core/math.h"
#include "engine/core/transform_changes.h"
#include "engine/physics/physics_types.h"

namespace st {

class Behaviour;
class Collider;
class PhysicsBody;
class Transform;

enum class EntryKind : std::uint8_t { Static, Kinematic, Dynamic, Character };

// An overlap whose enter was delivered and whose exit was not yet.
struct TriggerPartner {
    physics::ColliderId self;  // this entry's world collider in the pair
    physics::ColliderId other;
    std::uint64_t other_key = 0;
};

struct ColliderEntry {
    Collider* collider = nullptr;  // null while the slot is free
    AnchorPtr anchor;              // the component's: false once it is destroyed
    EntryKind kind = EntryKind::Kinematic;
    bool in_world = false;  // false once the collider left (or failed to join)
    physics::ColliderId id;  // the world's collider (a character's capsule too)
    physics::CharacterId character;
    PhysicsBody* body = nullptr;  // the body driving a Dynamic entry
    // What the world was last given, to notice changed fields.
    physics::ShapeDesc shape;
    bool is_trigger = false;
    bool is_static = false;
    bool marked = false;  // told of changed fields since the last step
    float step_offset = 0, slope_limit = 0, skin_width = 0;  // characters
    std::uint32_t follower_slot = kNoSlot;  // in ColliderTable::followers(), when one
    std::vector<TriggerPartner> partners;
    // The collider's earlier entry when it left and joined again before that entry's exits
    // were reported: destroying the collider flushes both.
    std::uint64_t previous_key = 0;
    // The behaviours of the collider's object, as of when it had `components_seen` components
    // (objects only ever gain components while they live).
    std::vector<Behaviour*> behaviours;
    std::size_t components_seen = 0;

    static constexpr std::uint32_t kNoSlot = 0xffffffffu;
};

class ColliderTable {
public:
    // A new entry for `collider`; its key is never 0.
    std::uint64_t Insert(Collider& collider);
    // The entry of a key while its slot holds it and its component lives; else null.
    ColliderEntry* Find(std::uint64_t key) {
        const Slot* slot = Live(key);
        return slot ? slot->entry : nullptr;
    }
    const ColliderEntry* Find(std::uint64_t key) const {
        const Slot* slot = Live(key);
        return slot ? slot->entry : nullptr;
    }
    // The same check, answering the component only: reads the slot alone, not the entry.
    Collider* FindCollider(std::uint64_t key) const {
        const Slot* slot = Live(key);
        return slot ? slot->collider : nullptr;
    }
    void Free(std::uint64_t key);
    void Clear();

    // Entries that are moved by the world or follow their transforms: all but static ones. Each
    // keeps its transform and the version last pushed to or written from the world, packed.
    // Their transforms are watched (the watch's cookie is the follower's slot), so that noticing
    // the moved ones costs in proportion to what moved. A follower's transform lives while it
    // is one: colliders leave (and stop following) before their objects go.
    //
    // A follower also carries what a pose push needs (the world's handles and the scale last
    // given), so that a push reads no entry; a record fills one cache line.
    struct alignas(64) Follower {
        std::uint64_t key = 0;
        const Transform* transform = nullptr;
        std::uint64_t version = 0;
        TransformWatch watch = nullptr;
        physics::ColliderId id;
        physics::CharacterId character_id;
        Vec3 scale{1, 1, 1};
        bool character = false;
    };
    static_assert(sizeof(Follower) == 64);
    void AddFollower(std::uint64_t key, Transform& transform, std::uint64_t version, const Vec3& scale);
    void RemoveFollower(std::uint64_t key);
    std::vector<Follower>& followers() { return followers_; }
    // The follower record of an entry that has one.
    Follower& FollowerOf(const ColliderEntry& e) { return followers_[e.follower_slot]; }
    // Appends the slots of the followers whose transforms (or parents) were set since the last
    // call; a slot may come more than once, or for a transform set to what it was.
    void CollectMoved(std::vector<std::uint64_t>& slots) { changes_.Collect(slots); }

    std::size_t Size() const { return slots_.size() - free_.size(); }

    template <class F>
    void ForEach(F&& f) {
        for (std::uint32_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].entry) f(KeyOf(i, slots_[i].generation), *slots_[i].entry);
        }
    }

    static std::uint64_t KeyOf(std::uint32_t index, std::uint32_t generation) {
        return (std::uint64_t(generation) << 32) | (std::uint64_t(index) + 1);
    }

private:
    // What every look-up reads, kept small and together; the entry itself is elsewhere.
    struct Slot {
        ColliderEntry* entry = nullptr;  // null while free
        Collider* collider = nullptr;
        const Anchor* anchor = nullptr;
        std::uint32_t generation = 0;
    };

    static std::uint32_t IndexOf(std::uint64_t key) { return std::uint32_t(key & 0xffffffffu) - 1; }
    const Slot* Live(std::uint64_t key) const {
        const std::uint32_t index = IndexOf(key);  // key 0 wraps to an index past the end
        if (index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[index];
        if (slot.generation != std::uint32_t(key >> 32) || !slot.entry || !slot.anchor->alive) return nullptr;
        return &slot;
    }
    // The slot of a key whatever its component's state; null when the key is stale.
    Slot* Held(std::uint64_t key);
    void Release(std::uint32_t index);

    std::vector<Slot> slots_;
    std::deque<ColliderEntry> entries_;  // parallel to slots_; a deque, so entries stay put
    std::vector<std::uint32_t> free_;
    std::vector<Follower> followers_;
    TransformChanges changes_;
};

}  // namespace st
