#pragma once
// TransformChanges: tells one system which of the transforms it watches may have changed since
// it last asked, at a cost in proportion to the changes, not to the scene.
//
// A system that mirrors poses (physics, navigation) keeps one TransformChanges and watches the
// transforms it mirrors, each with a number of its own (a slot in its tables). Collect then
// hands back the numbers of the watches whose world pose may have changed since the last
// Collect: the transform's own values were set, a parent's were, or it was re-parented.
//
// How. Each watched transform and each of its parents carries a small node of this
// TransformChanges; the nodes form a tree that mirrors only the watched part of the hierarchy
// (a person's node, its sensor's node below it, the sensor's watch below that). Setting a
// transform appends its node to a pending list (once until the next Collect); Collect names
// every watch below each pending node. So:
//   - a transform with no watch at or below it costs a pointer test when set;
//   - a set transform with watches below costs one append, however often it is set;
//   - Collect costs the pending nodes and the watches below them; unmoved ones cost nothing.
// A watch can be named more than once in one Collect (a parent and its child both moved), or
// for a value set to what it was: a system that must not redo work compares
// Transform::Version with the version it last mirrored (physics does), which also skips the
// poses it wrote itself.
//
// The first kSlots TransformChanges alive at once get a slot: a transform keeps its node of each
// of them and the round it was queued in, so setting it queues them without reading the nodes
// and Collect starts a new round without writing to the transforms (thousands of moved objects
// a frame). Any further ones work the same way through the nodes themselves.
//
// Lifetimes. Several TransformChanges may watch the same transform (each has its own nodes).
// A destroyed transform leaves the trees at once; its watches stay valid handles that are
// never named again, to be unwatched as usual. Destroying a TransformChanges (or Clear) drops
// every watch. Nodes live only in the thread that runs the scene: a scene being built on a
// loader thread has no watched transforms.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace st {

class Transform;
class TransformChanges;

// A node of one TransformChanges' tree (internal): either the branch of a transform (listed on
// the transform) or a watch (a leaf below its transform's branch).
struct TransformWatchNode {
    TransformChanges* owner = nullptr;
    Transform* transform = nullptr;  // a branch's transform; null for a watch or once destroyed
    TransformWatchNode* next_on_transform = nullptr;  // the transform's next branch (another owner)
    TransformWatchNode* parent = nullptr;
    TransformWatchNode* first_child = nullptr;
    TransformWatchNode* next_sibling = nullptr;
    TransformWatchNode* prev_sibling = nullptr;
    std::uint64_t cookie = 0;  // a watch's
    bool is_watch = false;
    bool pending = false;  // in the owner's pending list (for a slot's branch: the transform's bit)
    bool in_use = false;
};

// Handle of one watch, valid until Unwatch or Clear.
using TransformWatch = TransformWatchNode*;

class TransformChanges {
public:
    static constexpr int kSlots = 2;

    TransformChanges();
    ~TransformChanges();
    TransformChanges(const TransformChanges&) = delete;
    TransformChanges& operator=(const TransformChanges&) = delete;

    // Starts watching `transform`; `cookie` is what Collect hands back for it. One transform
    // can carry several watches.
    TransformWatch Watch(Transform& transform, std::uint64_t cookie);
    void Unwatch(TransformWatch watch);
    void SetCookie(TransformWatch watch, std::uint64_t cookie);
    // Appends the cookie of each watch whose transform may have moved since the last call and
    // starts a new round. Calls nothing back, so the caller may watch and unwatch afterwards.
    void Collect(std::vector<std::uint64_t>& out);
    // Drops every watch (their handles become invalid).
    void Clear();

    std::size_t WatchCount() const { return watches_; }
    // Transforms set since the last Collect that have watches at or below them.
    std::size_t PendingCount() const { return pending_.size(); }

private:
    friend class Transform;
    // Called by Transform when it is set, re-parented or destroyed.
    static void Queue(Transform& transform);
    static void Reparent(Transform& transform, Transform* new_parent);
    static void Forget(Transform& transform);
    static void UnlinkFromTransform(TransformWatchNode& node);

    // This object's node of `transform`, made (with those of its parents) when missing.
    TransformWatchNode* BranchOf(Transform& transform);
    TransformWatchNode* Allocate();
    void Release(TransformWatchNode* node);
    // Frees `node` and then its parents while they hold nothing and are not pending.
    void Prune(TransformWatchNode* node);
    bool IsPending(const TransformWatchNode& node) const;
    bool HasSlot() const { return slot_ >= 0; }
    std::uint8_t SlotBit() const { return std::uint8_t(1u << slot_); }
    void NextRound();

    std::deque<TransformWatchNode> nodes_;  // a deque, so nodes stay put
    std::vector<TransformWatchNode*> free_;
    std::vector<TransformWatchNode*> pending_;
    std::size_t watches_ = 0;
    int slot_ = -1;
    std::uint32_t round_ = 1;  // grows at every Collect; a slot's mark of another round is stale
};

}  // namespace st
