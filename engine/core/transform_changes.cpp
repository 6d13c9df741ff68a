#include "engine/core/transform_changes.h"

#include <mutex>

#include "engine/core/transform.h"

namespace st {
namespace {

// Who holds each slot. Taken and given back under the lock (engines may be made on several
// threads); read without it when a transform is set, by the thread that runs that owner's scene.
std::mutex g_slot_lock;
TransformChanges* g_slots[TransformChanges::kSlots] = {};

void AddChild(TransformWatchNode& parent, TransformWatchNode& child) {
    child.parent = &parent;
    child.prev_sibling = nullptr;
    child.next_sibling = parent.first_child;
    if (parent.first_child) parent.first_child->prev_sibling = &child;
    parent.first_child = &child;
}

void DetachFromParent(TransformWatchNode& node) {
    if (node.prev_sibling) node.prev_sibling->next_sibling = node.next_sibling;
    else if (node.parent) node.parent->first_child = node.next_sibling;
    if (node.next_sibling) node.next_sibling->prev_sibling = node.prev_sibling;
    node.parent = node.prev_sibling = node.next_sibling = nullptr;
}

}  // namespace

void TransformChanges::UnlinkFromTransform(TransformWatchNode& node) {
    Transform* t = node.transform;
    if (!t) return;
    for (TransformWatchNode** at = &t->watch_; *at; at = &(*at)->next_on_transform) {
        if (*at == &node) {
            *at = node.next_on_transform;
            break;
        }
    }
    if (node.owner->HasSlot()) {
        const std::uint8_t bit = node.owner->SlotBit();
        t->slot_watch_ &= std::uint8_t(~bit);
        t->slot_round_[node.owner->slot_] = 0;
        t->slot_nodes_[node.owner->slot_] = nullptr;
    } else {
        --t->slow_nodes_;
    }
    node.next_on_transform = nullptr;
    node.transform = nullptr;
}

TransformChanges::TransformChanges() {
    static_assert(sizeof(Transform::slot_nodes_) / sizeof(Transform::slot_nodes_[0]) == kSlots);
    static_assert(kSlots <= 8, "a slot is a bit of a byte");
    std::lock_guard lock(g_slot_lock);
    for (int i = 0; i < kSlots; ++i) {
        if (g_slots[i]) continue;
        g_slots[i] = this;
        slot_ = i;
        break;
    }
}

TransformChanges::~TransformChanges() {
    Clear();
    if (slot_ < 0) return;
    std::lock_guard lock(g_slot_lock);
    g_slots[slot_] = nullptr;
}

bool TransformChanges::IsPending(const TransformWatchNode& node) const {
    return node.pending || (HasSlot() && node.transform && node.transform->slot_round_[slot_] == round_);
}

void TransformChanges::NextRound() {
    if (++round_ != 0) return;
    // Wrapped (after four billion rounds): every mark could look current again, so all go.
    for (TransformWatchNode& node : nodes_)
        if (node.in_use && node.transform && HasSlot()) node.transform->slot_round_[slot_] = 0;
    round_ = 1;
}

TransformWatchNode* TransformChanges::Allocate() {
    TransformWatchNode* node;
    if (!free_.empty()) {
        node = free_.back();
        free_.pop_back();
    } else {
        node = &nodes_.emplace_back();
    }
    *node = TransformWatchNode{};
    node->owner = this;
    node->in_use = true;
    return node;
}

void TransformChanges::Release(TransformWatchNode* node) {
    *node = TransformWatchNode{};
    free_.push_back(node);
}

TransformWatchNode* TransformChanges::BranchOf(Transform& transform) {
    for (TransformWatchNode* n = transform.watch_; n; n = n->next_on_transform)
        if (n->owner == this) return n;
    TransformWatchNode* node = Allocate();
    node->transform = &transform;
    node->next_on_transform = transform.watch_;
    transform.watch_ = node;
    if (HasSlot()) {
        transform.slot_nodes_[slot_] = node;
        transform.slot_watch_ |= SlotBit();
        transform.slot_round_[slot_] = 0;  // not pending
    } else {
        ++transform.slow_nodes_;
    }
    if (Transform* parent = transform.parent_) AddChild(*BranchOf(*parent), *node);
    return node;
}

void TransformChanges::Prune(TransformWatchNode* node) {
    while (node && !node->is_watch && !node->first_child && !IsPending(*node)) {
        TransformWatchNode* parent = node->parent;
        DetachFromParent(*node);
        UnlinkFromTransform(*node);
        Release(node);
        node = parent;
    }
}

TransformWatch TransformChanges::Watch(Transform& transform, std::uint64_t cookie) {
    TransformWatchNode* branch = BranchOf(transform);
    TransformWatchNode* watch = Allocate();
    watch->is_watch = true;
    watch->cookie = cookie;
    AddChild(*branch, *watch);
    ++watches_;
    return watch;
}

void TransformChanges::Unwatch(TransformWatch watch) {
    if (!watch || watch->owner != this || !watch->in_use || !watch->is_watch) return;
    TransformWatchNode* branch = watch->parent;
    DetachFromParent(*watch);
    Release(watch);
    --watches_;
    Prune(branch);
}

void TransformChanges::SetCookie(TransformWatch watch, std::uint64_t cookie) {
    if (watch && watch->owner == this && watch->is_watch) watch->cookie = cookie;
}

void TransformChanges::Collect(std::vector<std::uint64_t>& out) {
    std::vector<TransformWatchNode*> pending;
    pending.swap(pending_);
    NextRound();  // every slot mark of this system goes stale: the nodes below are its last round
    // The nodes are scattered over the moved objects: fetched a few ahead, so that their misses
    // overlap instead of following one another; then, once a node is in, its first child and
    // that one's (a moved object's node, its collider child's, the watch: the common tree).
    constexpr std::size_t kAhead = 8;
    const std::size_t count = pending.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 3 * kAhead < count) __builtin_prefetch(pending[i + 3 * kAhead]);
        if (i + 2 * kAhead < count)
            if (const TransformWatchNode* child = pending[i + 2 * kAhead]->first_child) __builtin_prefetch(child);
        if (i + kAhead < count)
            if (const TransformWatchNode* child = pending[i + kAhead]->first_child)
                if (const TransformWatchNode* grandchild = child->first_child) __builtin_prefetch(grandchild);
        TransformWatchNode* node = pending[i];
        node->pending = false;
        // Depth first through the node's subtree, naming every watch in it.
        for (TransformWatchNode* n = node->first_child; n;) {
            if (n->is_watch) out.push_back(n->cookie);
            if (n->first_child) {
                n = n->first_child;
                continue;
            }
            while (n != node && !n->next_sibling) n = n->parent;
            n = n == node ? nullptr : n->next_sibling;
        }
        // Emptied (or its transform destroyed) while pending.
        Prune(node);
    }
    pending.clear();
    if (pending_.empty()) pending_.swap(pending);  // keeps the capacity
}

void TransformChanges::Clear() {
    for (TransformWatchNode& node : nodes_) {
        if (node.in_use) UnlinkFromTransform(node);
        node = TransformWatchNode{};
    }
    nodes_.clear();
    free_.clear();
    pending_.clear();
    watches_ = 0;
}

void TransformChanges::Queue(Transform& transform) {
    for (int i = 0; transform.slot_watch_ && i < kSlots; ++i) {
        if (!(transform.slot_watch_ & (1u << i))) continue;
        TransformChanges& owner = *g_slots[i];
        if (transform.slot_round_[i] == owner.round_) continue;  // pending in this round already
        transform.slot_round_[i] = owner.round_;
        owner.pending_.push_back(transform.slot_nodes_[i]);
    }
    if (transform.slow_nodes_) {
        for (TransformWatchNode* n = transform.watch_; n; n = n->next_on_transform) {
            if (n->owner->HasSlot() || n->pending) continue;
            n->pending = true;
            n->owner->pending_.push_back(n);
        }
    }
}

void TransformChanges::Reparent(Transform& transform, Transform* new_parent) {
    for (TransformWatchNode* n = transform.watch_; n; n = n->next_on_transform) {
        TransformChanges& owner = *n->owner;
        TransformWatchNode* old_parent = n->parent;
        TransformWatchNode* parent = new_parent ? owner.BranchOf(*new_parent) : nullptr;
        if (parent == old_parent) continue;
        DetachFromParent(*n);
        if (parent) AddChild(*parent, *n);
        owner.Prune(old_parent);
    }
    Queue(transform);  // the world pose goes with the new parent
}

void TransformChanges::Forget(Transform& transform) {
    while (TransformWatchNode* n = transform.watch_) {
        TransformChanges& owner = *n->owner;
        transform.watch_ = n->next_on_transform;
        // Still pending without its transform: the node says so itself from now on.
        if (owner.HasSlot() && transform.slot_round_[owner.slot_] == owner.round_) n->pending = true;
        n->next_on_transform = nullptr;
        n->transform = nullptr;
        // Whatever hangs below is cut off: watches stay as handles, branches of children (a
        // scene freeing its objects in any order) stand alone until their own turn.
        while (TransformWatchNode* child = n->first_child) DetachFromParent(*child);
        TransformWatchNode* parent = n->parent;
        DetachFromParent(*n);
        owner.Prune(n);  // kept while pending: Collect frees it
        owner.Prune(parent);
    }
}

}  // namespace st
