#include "engine/physics/collider_table.h"

#include "engine/physics/collider.h"

namespace st {

std::uint64_t ColliderTable::Insert(Collider& collider) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = std::uint32_t(entries_.size());
        entries_.emplace_back();
    }
    ColliderEntry& e = entries_[index];
    const std::uint32_t generation = e.generation + 1;
    e = ColliderEntry{};
    e.generation = generation;
    e.collider = &collider;
    e.anchor = collider.GetAnchor();
    return KeyOf(index, generation);
}

ColliderEntry* ColliderTable::Find(std::uint64_t key) {
    if (key == 0) return nullptr;
    const std::uint32_t index = IndexOf(key);
    if (index >= entries_.size()) return nullptr;
    ColliderEntry& e = entries_[index];
    if (e.generation != std::uint32_t(key >> 32) || !e.collider || !e.anchor->alive) return nullptr;
    return &e;
}

const ColliderEntry* ColliderTable::Find(std::uint64_t key) const {
    return const_cast<ColliderTable*>(this)->Find(key);
}

void ColliderTable::Free(std::uint64_t key) {
    if (key == 0) return;
    const std::uint32_t index = IndexOf(key);
    if (index >= entries_.size()) return;
    ColliderEntry& e = entries_[index];
    if (e.generation != std::uint32_t(key >> 32) || !e.collider) return;
    RemoveFollower(key);
    const std::uint32_t generation = e.generation;
    e = ColliderEntry{};
    e.generation = generation;  // the next Insert moves it on, so old keys stay dead
    free_.push_back(index);
}

void ColliderTable::Clear() {
    // Generations survive, so keys handed out before stay dead.
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        ColliderEntry& e = entries_[i];
        if (!e.collider) continue;
        const std::uint32_t generation = e.generation;
        e = ColliderEntry{};
        e.generation = generation;
        free_.push_back(i);
    }
    followers_.clear();
}

void ColliderTable::AddFollower(std::uint64_t key) {
    ColliderEntry* e = Find(key);
    if (!e || e->follower_slot != ColliderEntry::kNoSlot) return;
    e->follower_slot = std::uint32_t(followers_.size());
    followers_.push_back(key);
}

void ColliderTable::RemoveFollower(std::uint64_t key) {
    const std::uint32_t index = IndexOf(key);
    if (key == 0 || index >= entries_.size()) return;
    ColliderEntry& e = entries_[index];
    if (e.generation != std::uint32_t(key >> 32) || e.follower_slot == ColliderEntry::kNoSlot) return;
    const std::uint32_t slot = e.follower_slot;
    const std::uint64_t last = followers_.back();
    followers_[slot] = last;
    entries_[IndexOf(last)].follower_slot = slot;
    followers_.pop_back();
    e.follower_slot = ColliderEntry::kNoSlot;
}

}  // namespace st
