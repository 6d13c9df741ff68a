/*
 * Stores collider entries in reusable slots and keeps the followers packed in an array beside
 * them. A key joins a slot's index with its generation, so reusing the slot makes older keys
 * stale. Each follower's index is also held in its entry and in its transform watch, and all three
 * must agree.
 */
#include "engine/physics/collider_table.h"

#include "engine/physics/collider.h"

namespace st {

std::uint64_t ColliderTable::Insert(Collider& collider) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = std::uint32_t(slots_.size());
        slots_.emplace_back();
        entries_.emplace_back();
    }
    Slot& slot = slots_[index];
    // Counting up before the key is made starts generations at 1: the first key of slot 0 has 1 in
    // both halves.
    ++slot.generation;
    slot.entry = &entries_[index];
    slot.collider = &collider;
    ColliderEntry& e = *slot.entry;
    e = ColliderEntry{};
    e.collider = &collider;
    e.anchor = collider.GetAnchor();
    slot.anchor = e.anchor.get();
    return KeyOf(index, slot.generation);
}

// Unlike Live, this ignores the anchor, so an entry can still be freed after its component is
// destroyed.
ColliderTable::Slot* ColliderTable::Held(std::uint64_t key) {
    const std::uint32_t index = IndexOf(key);
    if (index >= slots_.size()) return nullptr;
    Slot& slot = slots_[index];
    return slot.generation == std::uint32_t(key >> 32) && slot.entry ? &slot : nullptr;
}

void ColliderTable::Release(std::uint32_t index) {
    Slot& slot = slots_[index];
    *slot.entry = ColliderEntry{};
    slot.entry = nullptr;
    slot.collider = nullptr;
    slot.anchor = nullptr;
    // The generation stays in the slot, so old keys stay dead; a slot whose generation would
    // wrap is never used again.
    if (slot.generation != 0xffffffffu) free_.push_back(index);
}

void ColliderTable::Free(std::uint64_t key) {
    if (!Held(key)) return;
    // Must come before Release, which resets the entry and with it the follower slot needed here.
    RemoveFollower(key);
    Release(IndexOf(key));
}

void ColliderTable::Clear() {
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].entry) Release(i);
    followers_.clear();
    changes_.Clear();
}

// Kind and world ids are copied from the entry, so they must be set before this call.
void ColliderTable::AddFollower(std::uint64_t key, Transform& transform, std::uint64_t version, const Vec3& scale) {
    ColliderEntry* e = Find(key);
    if (!e || e->follower_slot != ColliderEntry::kNoSlot) return;
    e->follower_slot = std::uint32_t(followers_.size());
    Follower f;
    f.key = key;
    f.transform = &transform;
    f.version = version;
    f.watch = changes_.Watch(transform, e->follower_slot);
    f.id = e->id;
    f.character_id = e->character;
    f.scale = scale;
    f.character = e->kind == EntryKind::Character;
    followers_.push_back(f);
}

void ColliderTable::RemoveFollower(std::uint64_t key) {
    Slot* slot = Held(key);
    if (!slot || slot->entry->follower_slot == ColliderEntry::kNoSlot) return;
    const std::uint32_t at = slot->entry->follower_slot;
    changes_.Unwatch(followers_[at].watch);
    // The last follower fills the gap: removing 1 of 4 moves follower 3 to slot 1, then points its
    // entry and cookie there.
    if (at + 1 != followers_.size()) {
        const Follower last = followers_.back();
        followers_[at] = last;
        slots_[IndexOf(last.key)].entry->follower_slot = at;
        changes_.SetCookie(last.watch, at);
    }
    followers_.pop_back();
    slot->entry->follower_slot = ColliderEntry::kNoSlot;
}

}  // namespace st
